// Loading the program-text file, its failure codes and the placeholder rules.
#include <gtest/gtest.h>

#include <utility>

#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::TempDir;

TEST(ProgramText, LoadsTextsByNumberAndTreatsTildeAndMissingAsEmpty) {
  TempDir dir;
  // Mixes CRLF and LF line ends. The count of 3 leaves out the comment and the blank line but
  // includes "7=~", although that text reads back as empty, just like the undefined number 8.
  std::string path = dir.Write("xqv.dat", "# comment\r\n\r\n1=Quillary\r\n74=Stop\n7=~\n");
  EXPECT_EQ(LoadProgramText(path), 3);
  EXPECT_EQ(ProgramText(1), "Quillary");
  EXPECT_EQ(ProgramText(74), "Stop");
  EXPECT_EQ(ProgramText(7), "");
  EXPECT_EQ(ProgramText(8), "");
}

TEST(ProgramText, ShippedFileLoadsWithEveryTextTheProgramUses) {
  // ASSERT stops here, since the lookups below mean nothing without a loaded file. The path is
  // joined at compile time, so QUILLARY_DATA_DIR must be a string literal.
  ASSERT_GT(LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat"), 0);
  for (int n : {1,  3,  4,  5,  6,  11, 12,  13,  14,  15,  19,  20,  21,  22,  26, 34,
                37, 38, 39, 40, 42, 43, 44,  50,  74,  75,  77,  78,  79,  81,  82, 83,
                84, 85, 86, 87, 91, 92, 100, 101, 119, 120, 121, 122, 126, 127, 310})
    EXPECT_FALSE(ProgramText(n).empty()) << "program text " << n;
  EXPECT_EQ(ProgramText(74), "Stop");
  EXPECT_EQ(ProgramText(19), "Concordance");
  EXPECT_EQ(ProgramText(20), "Search results");
}

// The texts the code names are the shipped file's captions and pass lines.
TEST(ProgramText, NamedTextsAreTheShippedOnes) {
  // The texts are looked up without a handle to a file, so the test loads the shipped one itself
  // and does not depend on what an earlier test loaded.
  ASSERT_GT(LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat"), 0);
  const std::pair<int, const char*> cases[] = {
      {kCreateCaptionText, "Create concordance"},
      {kSearchCaptionText, "Search"},
      {kStopCaptionText, "Stop"},
      {kSelectingWordsText, "Selecting the words to list"},
      {kCountingWordsText, "Counting the words to list"},
      {kOrderingWordsText, "Ordering the words by frequency"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(ProgramText(number), text) << number;
}

// Codes for a bad line combine a base for the kind of failure with the line number: -502 is 500 +
// 2, -1001 is 1000 + 1 and -1503 is 1500 + 3, negated. Comments and blank lines count as lines.
struct FailureCase {
  const char* name;
  std::string content;
  int code;
  const char* message;
};

TEST(ProgramText, ReportsEachFailureWithItsCodeAndLineNumber) {
  const FailureCase cases[] = {
      {"empty", "", -6, "File is empty."},
      {"only comments", "# nothing\n\n", 0, "No program text was read."},
      {"missing text", "1=One\n2=\n", -502, "Missing string at line 2."},
      {"no number", "1=One\n# c\nhello\n", -503, "Missing string at line 3."},
      {"too long", "1=" + std::string(1025, 'x') + "\n", -1001, "String too long at line 1."},
      {"duplicate", "1=One\n\n1=Again\n", -1503, "Duplicate in program text at line 3."},
  };
  TempDir dir;
  for (const auto& c : cases) {
    std::string path = dir.Write("xqv.dat", c.content);
    int code = LoadProgramText(path);
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(ProgramTextLoadFailureMessage(code, path), c.message) << c.name;
    // Several cases read "1=One" before the bad line, so this shows that texts already read are
    // dropped as well.
    EXPECT_EQ(ProgramText(1), "") << c.name << ": a failed load leaves no texts";
  }
}

TEST(ProgramText, LongestAllowedTextLoads) {
  TempDir dir;
  // 1024 characters is the limit, one less than the failing case above. The line also has no line
  // break at its end.
  EXPECT_EQ(LoadProgramText(dir.Write("xqv.dat", "1=" + std::string(1024, 'x'))), 1);
}

TEST(ProgramText, MissingFileNamesThePath) {
  EXPECT_EQ(LoadProgramText("/nonexistent/xqv.dat"), -1);
  EXPECT_EQ(ProgramTextLoadFailureMessage(-1, "/nonexistent/xqv.dat"),
            "Cannot open file containing program text.\r\n/nonexistent/xqv.dat");
  // A code without a message of its own falls back to its number.
  EXPECT_EQ(ProgramTextLoadFailureMessage(-9, ""), "Error -9");
  EXPECT_EQ(ProgramTextLoadFailureMessage(-3, ""), "Too much program text.");
}

TEST(ProgramText, PlaceholdersAreFilledOnlyWhileTheEarlierArgumentsAreGiven) {
  struct Case {
    std::string text;
    // Arguments left out of a case are empty strings, which count as not given.
    std::string args[5];
    std::string expected;
  };
  // Filling stops at the first empty argument after the first: with "x", "", "z" both [r2] and
  // [r3] stay as they are. An empty first argument still replaces [r1], and "^" becomes CRLF.
  const Case cases[] = {
      {"no marks [r", {"a"}, "no marks [r"},
      {"plain text", {"a", "b"}, "plain text"},
      {"A [r1] B [r2] C [r3]", {"x", "y", "z"}, "A x B y C z"},
      {"A [r1] B [r2] C [r3]", {"x", "", "z"}, "A x B [r2] C [r3]"},
      {"[r1][r1]", {"", ""}, ""},
      {"line^next^", {}, "line\r\nnext\r\n"},
      {"[r4] [r5]", {"a", "b", "c", "d", ""}, "d [r5]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FillProgramTextPlaceholders(c.text, c.args), c.expected) << c.text;
}

}  // namespace
}  // namespace quillary
