// The exports written from a word table: the word list's reasons, the
// records of search mode and of context size 0, the line sort's order, and
// a stopped or failed export that leaves no file and the old one whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "WordTableFixture.h"
#include "engine/Passes.h"
#include "output/Export.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::LoadText;
using testing::ReadFileBytes;
using testing::TempDir;

// Builds a word table from a short text, marks and ranks its words, and compares the exported file
// byte for byte with the expected records. A test loads the text, sets the controls, calls Include
// and then runs an exporter into a temporary folder. Include must follow any change to the
// controls that decide which words are listed, since the exporters read the marks and ranks it
// leaves in the engine. The last test calls the exporters directly, to give them its own path and
// stop function.
class ExportTest : public ::testing::Test {
 protected:
  ExportTest() : e(ui) { e.controls.chkFrequencies = 1; }
  // The passes' inclusion and frequency chain for the controls set.
  void Include() {
    MarkIncludedWords(e);
    CountIncludedWords(e);
    ChainByFrequency(e);
  }
  std::string Export(ExportResult (*exporter)(const Engine&, const ExportRequest&),
                     ExportFormat format = ExportFormat::kCsv) {
    ExportRequest request;
    request.path = dir.File("out");
    request.format = format;
    // The result is kept in the fixture because the return value is taken up by the file's bytes.
    last = exporter(e, request);
    return ReadFileBytes(request.path);
  }
  // Declared before the engine because members are built in this order and the engine's
  // constructor takes it.
  testing::ScriptedUi ui;
  Engine e;
  TempDir dir;
  ExportResult last;
};

TEST_F(ExportTest, TheWordListSaysWhyAWordIsNotListed) {
  LoadText(e, "well-known 1611 the the rare common common");
  e.controls.chkIgnoreInfrequentWords = 1;
  // Words seen once fall below this threshold, but "1611" and "well-known" are still reported as
  // numeral and hyphen; only "rare" has no other reason. Ranks count listed words alone, so
  // "common" is 1 and "the", just as frequent, has none.
  e.intThresholdFrequency = 2;
  e.strExtraStopWords = " the ";
  Include();
  e.controls.cboWordOrder = 1;  // by frequency, equal ones in the table's order
  EXPECT_EQ(Export(ExportWordList),
            "word,frequency,rank,listed,reason\r\n"
            "common,2,1,true,\r\n"
            "the,2,,false,stop word\r\n"
            "1611,1,,false,numeral\r\n"
            "rare,1,,false,threshold\r\n"
            "well-known,1,,false,hyphen\r\n");
  EXPECT_EQ(last.records, 5);
  e.controls.optCreate = false;
  // Keywords count from 1, so slot 0 is a blank filler and intNumKeywords leaves it out.
  e.strKeywords = {"", "com*"};
  e.strKeywordHeads = {"", "com*"};
  e.intNumKeywords = 1;
  // The marks and ranks still belong to the word list above and must be made again for search
  // mode. Every word but "common" now has the one reason "not a keyword", even "the" and "1611".
  Include();
  e.controls.cboWordOrder = 0;
  const std::string notKeyword = ",\"rank\":null,\"listed\":false,\"reason\":\"not a keyword\"}\n";
  EXPECT_EQ(Export(ExportWordList, ExportFormat::kJsonLines),
            "{\"word\":\"1611\",\"frequency\":1" + notKeyword +
                "{\"word\":\"common\",\"frequency\":2,\"rank\":1,\"listed\":true,\"reason\":\"\"}\n"
                "{\"word\":\"rare\",\"frequency\":1" +
                notKeyword + "{\"word\":\"the\",\"frequency\":2" + notKeyword +
                "{\"word\":\"well-known\",\"frequency\":1" + notKeyword);
}

TEST_F(ExportTest, LinesInTheListingsOrderWithTheirCountsAndPlaces) {
  // Prepared text " b x . a x . b x " (17 characters): "x" at offsets 3, 9 and 15.
  LoadText(e, "b x . a x . b x");
  Include();
  e.intContextSize = 1;
  e.controls.cboSortLines = 1;  // the 1st word to the left
  const std::string csv = Export(ExportListingLines);
  // The records of "x" come last, so the rest of the file from there is just its three lines; the
  // 2 skips the line end that was matched.
  const std::string x = csv.substr(csv.find("\r\nx,") + 2);
  // "a x" sorts before both "b x" lines, which tie and stay in text order, 3 before 15. The
  // percentage is the offset over the text's length: 9 / 17 is 52.9.
  EXPECT_EQ(x,
            "x,3,1,a ,x, .,52.9,9\r\n"
            "x,3,1,b ,x, .,17.6,3\r\n"
            "x,3,1,b ,x, ,88.2,15\r\n");
}

TEST_F(ExportTest, SearchModeRecordsEveryLineTheListingShows) {
  LoadText(e, "a red bus");
  e.controls.optCreate = false;
  e.strKeywords = {"", "red", "red+bus"};
  // The head of "red+bus" is "red", so both keywords find the same place and its record appears
  // twice. The prepared text has 11 characters, and 3 / 11 gives 27.3.
  e.strKeywordHeads = {"", "red", "red"};
  e.intNumKeywords = 2;
  Include();
  e.intContextSize = 1;
  EXPECT_EQ(Export(ExportListingLines, ExportFormat::kTsv),
            "word\tfrequency\tcount\tleft\tkeyword\tright\tpercent\toffset\n"
            "red\t1\t1\ta \tred\t bus\t27.3\t3\n"
            "red\t1\t1\ta \tred\t bus\t27.3\t3\n");
}

TEST_F(ExportTest, ContextSizeZeroGivesOneRecordPerWord) {
  LoadText(e, "Apple berry apple");
  Include();
  e.intContextSize = 0;
  // The two places of "apple" fold into one record with count 2. It takes the spelling and offset
  // of the first, "Apple" at 1, and 1 / 19 gives 5.3.
  EXPECT_EQ(Export(ExportListingLines),
            "word,frequency,count,left,keyword,right,percent,offset\r\n"
            "apple,2,2,,Apple,,5.3,1\r\n"
            "berry,1,1,,berry,,36.8,7\r\n");
}

TEST_F(ExportTest, AStoppedOrFailedExportLeavesNoFileAndTheOldOneWhole) {
  LoadText(e, "one two three four");
  Include();
  e.intContextSize = 2;
  ExportRequest request;
  request.path = dir.Write("old.csv", "old");
  int looks = 0;
  // The first look lets the export go on and the second stops it, so the stop comes after the
  // export has begun.
  request.stop = [&looks] { return ++looks == 2; };
  ExportResult result = ExportListingLines(e, request);
  EXPECT_EQ(result.status, ExportResult::Status::kStopped);
  EXPECT_EQ(ReadFileBytes(request.path), "old");
  // Looks for leftovers too: a partial file under another name would fail here.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename(), "old.csv");
  request.stop = nullptr;
  // The folder "missing" does not exist, so the file cannot be created and the error is ENOENT.
  request.path = dir.File("missing/new.csv");
  result = ExportWordList(e, request);
  EXPECT_EQ(result.status, ExportResult::Status::kFailed);
  EXPECT_EQ(result.errorNumber, ENOENT);
  EXPECT_FALSE(result.errorText.empty());
}

}  // namespace
}  // namespace quillary
