// The engine's state in parts: the prepared text and word table, the word
// lists, the run flags and counters, the file names, under the names the rest
// of the program uses. It is toolkit-free; the main window or the CLI owns one. The procedures that
// work on it are free functions in the headers of their themes (WordTable.h, WordScanner.h,
// WordLists.h, Passes.h, Listing.h, Run.h, ...).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/WordEntry.h"
#include "input/Docx.h"
#include "platform/Controls.h"
#include "platform/UserInterface.h"

namespace quillary {

struct WordHashIndex;    // WordTable.cpp
class ListingSink;       // output/ListingSink.h
class BackgroundDigest;  // output/BackgroundDigest.h

// The prepared text and the word table made from it.
struct TextAndWords {
  // Both begin and end with one space and have the same length; strLine is
  // lower case, strLine1 keeps the document's case. strLine is emptied once
  // the words are scanned (nothing reads it later); a text scanned on worker
  // threads never has it (they lower-case it part by part).
  std::string strLine;
  std::string strLine1;

  // Entries 1..lngNumWords are in use; entry 0 is never used.
  std::vector<WordEntry> Words = std::vector<WordEntry>(501);
  int32_t lngNumWords = 0;
  int intPositionWidth = 0;
  int intMaxPermittedWordLength = 30;
  int64_t lngLP = 0;  // scan position in strLine, 1-based
  // Scanning only: word -> entry, so an occurrence costs one hash look-up.
  // Emptied by ResetWordTable and FinishScanning (WordTable.cpp).
  std::shared_ptr<WordHashIndex> wordIndex;

  // Results of the passes.
  int32_t lngNumWordsIncluded = 0;
  int64_t lngNumOccurrences = 0;
  int32_t lngMaxFrequency = 0;
  int32_t lngFirstFreq = 0;
};

// The word lists. Index 0 of each array is unused.
struct WordListState {
  std::string strStopWordsFile;
  std::vector<std::string> strStopWords = std::vector<std::string>(1);
  int32_t lngNumStopWords = 0;
  bool blnStopWordsLoaded = false;
  std::string strExtraStopWords;  // " a b c " or ""
  std::string strSearchWordsFile;
  std::vector<std::string> strFileKeywords = std::vector<std::string>(1);
  int32_t lngNumFileKeywords = 0;
  bool blnSearchWordsLoaded = false;
  std::vector<std::string> strKeywords = std::vector<std::string>(1);
  std::vector<std::string> strKeywordHeads = std::vector<std::string>(1);
  int intNumKeywords = 0;
  std::string strAllowedExtraChars;
};

// The run flags, counters and limits, and the listing's display options.
struct RunState {
  bool blnStop = false;
  bool blnReadingFile = false;
  bool blnListingWords = false;
  bool blnWordsGot = false;
  bool blnStartUpCompleted = false;
  bool blnElapsedTimeRunning = false;
  bool blnIndexFileInUse = false;
  // Why the last index write failed ("Error N: text"); "" when it did not.
  // The window says nothing of it; quillary-cli reports it.
  std::string strIndexFileWriteError;
  bool blnConcordanceFileWritten = false;
  bool blnSearchResultsFileWritten = false;
  bool blnRunStopped = false;
  bool blnInputIsDocx = false;
  bool blnMacWarningShown = false;  // program-wide: the Mac line-end message is shown once

  int64_t lngSecondsElapsed = 0;
  int intThresholdFrequency = 2;
  int intTotalNumProgressBarChars = 40;
  int intProgressBarChars = -1;  // last bar drawn; -1 = none yet
  int intContextSize = 5;
  int intContextWordWidth = 20;
  int64_t lngTextboxCapacity = 65000;
  bool blnShowFrequencies = true;
  bool blnShowLineBreaks = false;
  // Bytes of one word's distinct context lines kept while it is listed;
  // beyond them a line is cut again when needed (same result, less memory).
  int64_t lngContextLineBudget = int64_t{16} << 20;
  // Threads that scan the text and cut the listing's lines beside the
  // window's: 0 = as suits the work and the machine, a number = that many,
  // -1 = none (everything on the calling thread).
  int intWorkerThreads = 0;
};

// The names of files and folders, and the texts shown for them.
struct FileNames {
  std::string strListButtonCaption;  // caption of cmdListWords
  std::string strOutputKindName;     // program text 19 or 20
  std::string strConcordanceFile;
  std::string strIndexFile;
  std::string strInputFileExtension;
  std::string strStateFile;
  std::string strVersion;
  std::string strDataFolderName;
  std::string strProgramTextFile = "xqv.dat";
  std::string strProgramFolder;  // folder of the data files (xqv.dat, stop words, help)
  // The folder of the last input file checked; the shell starts its file
  // dialogs there (the window's "current folder").
  std::string strCurrentFolder;
};

// The session: the parts above under their own names, the interface it
// reports to, and what ties a run to its files. Its members refer to each
// other (docx to the stop flag and the clock), so it is never copied.
struct Engine : TextAndWords, WordListState, RunState, FileNames {
  explicit Engine(UserInterface& userInterface) : ui(&userInterface) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  UserInterface* ui;  // never null
  Controls controls;  // the window's control values

  // Let the interface process pending events. Cheap enough for every token:
  // only every intYieldInterval-th call reaches the interface (which itself
  // throttles by time). The first call after ResetYield always reaches it.
  void DoEvents() {
    if (++yieldCounter >= intYieldInterval) {
      yieldCounter = 0;
      ui->ProcessEvents();
    }
  }
  void ResetYield() { yieldCounter = intYieldInterval - 1; }
  // Lets the interface process pending events now, not only every so often.
  void YieldNow() {
    ResetYield();
    DoEvents();
  }
  int intYieldInterval = 256;
  int yieldCounter = 255;

  // The listing (output/Listing.h). It is streamed into its output file while
  // it is made; the sink keeps only the head that txbOutput shows (the
  // strListing of the window), its length and the pending output file.
  std::shared_ptr<ListingSink> listing;  // the last listing; null before the first
  // When set, the listing's output file is written to this stream instead of
  // a named file, with no name needed and no overwrite question (CLI "-o -").
  std::FILE* listingOutputStream = nullptr;

  // The MD5 of the input file, made on a worker thread from the start of a
  // run (or of an index check) for the header and the index; null when none
  // is under way. Released when the run ends, which joins its thread.
  std::shared_ptr<BackgroundDigest> inputDigest;

  // DOCX extraction of the current input: its temporary folder and limits.
  DocxContext docx{*ui, blnStop, lngSecondsElapsed};
};

}  // namespace quillary
