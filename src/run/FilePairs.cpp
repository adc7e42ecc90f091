// One table of the pairs, filled from the run's settings.
#include "run/FilePairs.h"

#include <vector>

#include "output/IndexFile.h"
#include "platform/FileIdentity.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

// Keeps a run from writing over a file it reads or over its own other output. CheckFilePairs
// builds the table afresh from the current settings and stops at the first pair that is one file,
// so the order of the rows decides which message is shown. The concordance's name is taken from
// strConcordanceFile, which CmdListWordsClick sets before ExecuteRun, so the check has to come
// after that.
struct FilePair {
  std::string written, other, message;
};

// The concordance or search-results file the run writes; "" when it writes
// none or streams to an open stream.
std::string OutputFileOf(const Engine& engine) {
  if (engine.listingOutputStream) return "";
  if (engine.controls.optCreate)
    return engine.controls.chkDisable == 1 ? "" : engine.strConcordanceFile;
  return engine.controls.txbFile[kSearchResultsFile];
}

std::string IndexFileOf(const Engine& engine) {
  const Controls& c = engine.controls;
  // The same condition under which RunSteps calls WriteIndexFile: change both together, or an
  // index could be written without having been compared here. An index already in use is not
  // written again.
  if (!c.optCreate || c.chkCreateIndexFile != 1 || engine.blnIndexFileInUse) return "";
  return IndexFileNameFor(c.txbFile[kInputFile]);
}

std::vector<FilePair> PairsOf(const Engine& engine) {
  const Controls& c = engine.controls;
  const std::string& input = c.txbFile[kInputFile];
  const std::string output = OutputFileOf(engine), index = IndexFileOf(engine);
  const std::string kind = c.optCreate ? "concordance" : "search results";
  const std::string outputIs = "The " + kind + " file cannot be the same as the ";
  const std::string indexIs = "The index file cannot be the same as the ";
  std::vector<FilePair> pairs = {
      {output, input,
       c.optCreate ? ProgramText(100)
                   : "The search results file cannot be the same as the input file."},
      {index, input, indexIs + "input file."},
      {output, index, outputIs + "index file."},
      {output, c.txbStopWordsFile, outputIs + "stop-words file."},
      {index, c.txbStopWordsFile, indexIs + "stop-words file."},
  };
  // Keywords come from a file only in a search, so a concordance run ends with the five pairs
  // above.
  if (!c.optCreate)
    pairs.push_back({output, c.txbFile[kKeywordsFile], outputIs + "keywords file."});
  return pairs;
}

}  // namespace

bool CheckFilePairs(Engine& engine, const std::string& title) {
  for (const FilePair& pair : PairsOf(engine)) {
    if (!SameFile(pair.written, pair.other)) continue;
    engine.ui->MessageBox(pair.message, title, MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
  }
  return true;
}

}  // namespace quillary
