// quillary-cli's refusals and messages, case by case: the exit status and
// what stderr says (once), for special files, file names with accents,
// typed text that Windows-1252 cannot hold and the keywords-file search.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::CliRunResult;
using testing::CountOf;
using testing::RunCliIn;
using testing::TempDir;

const std::string kHillText = "on the hill\r\nthe old house stood\r\n";

struct Case {
  std::string args;
  int exitCode;
  std::string message;  // occurs exactly once in stderr
};

void ExpectCases(const TempDir& dir, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    CliRunResult r = RunCliIn(dir, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
    EXPECT_EQ(CountOf(r.err, c.message), 1) << c.args << "\n" << r.err;
  }
}

// Only regular files are read: a folder, a FIFO or a device is named for
// what it is, never "does not exist", and nothing waits on the FIFO.
TEST(CliMessages, AFileThatIsNoRegularFileIsSaidToBeSo) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  ASSERT_EQ(::mkdir(dir.File("folder.txt").c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(dir.File("pipe.txt").c_str(), 0600), 0);
  ExpectCases(
      dir,
      {
          {"folder.txt", 1, "Invalid input: Input file is not a regular file (it is a folder)."},
          {"pipe.txt", 1,
           "Invalid input: Input file is not a regular file (it is a named pipe (FIFO))."},
          {"/dev/null", 1, "Invalid input: Input file is not a regular file (it is a device)."},
          {"missing.txt", 1, "Input file does not exist."},
          {"--stop-words folder.txt hill.txt", 1,
           "Stop words: The stop words file is not a regular file (it is a folder)."},
          {"--stop-words pipe.txt hill.txt", 1,
           "Stop words: The stop words file is not a regular file (it is a named pipe (FIFO))."},
          {"--stop-words /dev/zero hill.txt", 1,
           "Stop words: The stop words file is not a regular file (it is a device)."},
          {"--stop-words missing.txt hill.txt", 1, "The stop words file does not exist."},
          {"--keywords-file folder.txt hill.txt", 1,
           "Search words: The keywords file is not a regular file (it is a folder)."},
          {"--keywords-file pipe.txt hill.txt", 1,
           "Search words: The keywords file is not a regular file (it is a named pipe (FIFO))."},
          {"--keywords-file /dev/zero hill.txt", 1,
           "Search words: The keywords file is not a regular file (it is a device)."},
          {"--keywords-file missing.txt hill.txt", 1, "The keywords file does not exist."},
      });
}

// File names are shown as the file system spells them: UTF-8 on the
// terminal, never converted again as if they were Windows-1252 text.
TEST(CliMessages, FileNamesWithAccentsAreShownAsSpelt) {
  TempDir dir;
  dir.Write("caf\xC3\xA9.rtf", "{\\rtf1 hello}\r\n");
  dir.Write("na\xC3\xAFve.docx", "not a zip archive at all\r\n");
  dir.Write("\xC3\xA9t\xC3\xA9.txt", kHillText);
  dir.Write("mots-\xC3\xA9.txt", "the\r\nold\r\n");
  ExpectCases(
      dir,
      {
          {"caf\xC3\xA9.rtf", 1, "File caf\xC3\xA9.rtf\nis an RTF file."},
          {"na\xC3\xAFve.docx", 1, "The file na\xC3\xAFve.docx\nhas a 'docx' extension"},
          {"\xC3\xA9t\xC3\xA9.txt", 0, "Concordance file written: \xC3\xA9t\xC3\xA9.xqv.conc.txt"},
          {"--stop-words mots-\xC3\xA9.txt \xC3\xA9t\xC3\xA9.txt", 0,
           "Two stop words loaded from mots-\xC3\xA9.txt"},
      });
}

// One refusal, one message: the extra stop words were checked twice.
TEST(CliMessages, ARefusedExtraStopWordIsReportedOnce) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  ExpectCases(dir, {
                       {"--extra-stop-words 'the %' hill.txt", 1, "Character not allowed: "},
                       {"--extra-stop-words 'the 42' hill.txt", 1, "Character not allowed: "},
                       {"--numerals --extra-stop-words 'the,42' hill.txt", 0,
                        "Concordance file written: hill.xqv.conc.txt"},
                   });
}

// An empty --search with a keywords file searches the file's keywords, as
// the window does with an empty keywords box; alone it is still refused.
TEST(CliMessages, AnEmptySearchWithAKeywordsFileSearchesTheFile) {
  TempDir dir;
  dir.Write("hill.txt", kHillText);
  dir.Write("keys.txt", "house\r\nhill\r\n");
  CliRunResult fileOnly = RunCliIn(dir, "--stop-words none --keywords-file keys.txt hill.txt");
  ASSERT_EQ(fileOnly.exitCode, 0) << fileOnly.err;
  ASSERT_NE(fileOnly.out.find("[house 1]"), std::string::npos) << fileOnly.out;
  CliRunResult both =
      RunCliIn(dir, "--stop-words none --search '' --keywords-file keys.txt hill.txt");
  EXPECT_EQ(both.exitCode, 0) << both.err;
  EXPECT_EQ(both.out.substr(both.out.find("\r\n\r\n")),
            fileOnly.out.substr(fileOnly.out.find("\r\n\r\n")));
  ExpectCases(dir, {{"--search '' hill.txt", 2, "--search needs keywords"}});
}

// A typed character that Windows-1252 lacks once became "?", the one-letter
// wildcard: c with caron + "at" listed cat and sat. It is refused, named.
TEST(CliMessages, TypedCharactersThatWindows1252LacksAreRefusedByName) {
  TempDir dir;
  dir.Write("cats.txt", "The cat sat on the mat.\r\n");
  const std::string keywords =
      "Invalid input: The extra keywords textbox contains a character that is not in "
      "Windows-1252: ";
  const std::string stopWord = "Character not allowed: The character ";
  const std::string kCaron = "\xC4\x8D";  // c with caron, U+010D
  ExpectCases(dir,
              {
                  {"--search '" + kCaron + "at' cats.txt", 1, keywords + kCaron + "\n"},
                  {"--search 'cat \xF0\x9F\x98\x80' cats.txt", 1, keywords + "\xF0\x9F\x98\x80\n"},
                  {"--extra-stop-words 'the " + kCaron + "as' cats.txt", 1,
                   stopWord + kCaron +
                       " occurs in some stop word\n"
                       "but is not a character of Windows-1252.\n"},
                  {"--search 'c\xC3\xA0t' cats.txt", 0, "No result"},
              });
  // The wildcard typed as such still matches one letter.
  EXPECT_NE(RunCliIn(dir, "--search '?at' cats.txt").out.find("[sat 1]"), std::string::npos);
}

}  // namespace
}  // namespace quillary
