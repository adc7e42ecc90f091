// The concordance and search-results files: header, streamed body, the
// overwrite question, write failures leaving the old file whole, and the
// small texts of the header (digest, stamp, size).
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "WordTableFixture.h"
#include "output/Listing.h"
#include "output/OutputFile.h"
#include "run/ShowListing.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;

// The fixture writes these three bytes as its input file, so the digest line of a header can be
// checked against a constant instead of the program's own hashing. The letters are upper case, as
// StrToHex gives them when its third argument is false.
const char kAbcDigest[] = "900150983CD24FB0D6963F7D28E17F72";  // MD5("abc"), RFC 1321

class OutputFileTest : public ::testing::Test {
 protected:
  // The digest comes from the file on disk ("abc") while the listing comes from the text loaded
  // last ("the old house"), so the two contents need not agree. The concordance path is only a
  // name here: no file exists there until a test or a listing makes one.
  OutputFileTest() : e(ui) {
    LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat");
    e.intYieldInterval = 1;
    e.strVersion = "1.06";
    e.controls.txbFile[kInputFile] = dir.Write("in.txt", "abc");
    e.strConcordanceFile = dir.File("in.xqv.conc.txt");
    e.strOutputKindName = "Concordance";
    e.controls.cboContextSize = 1;
    testing::LoadText(e, "the old house");
  }
  // The file's lines 1..n (without CR LF) and what follows the header.
  static std::vector<std::string> HeaderLines(const std::string& file, int n, std::string* body) {
    std::vector<std::string> lines;
    size_t pos = 0;
    // Each round cuts one line at its CR LF and steps two bytes past it. With "a\r\nb\r\nrest" and
    // n = 2, pos goes 0, 3, 6 and the body is "rest". The text must hold at least n line ends.
    for (int i = 0; i < n; ++i) {
      size_t end = file.find("\r\n", pos);
      lines.push_back(file.substr(pos, end - pos));
      pos = end + 2;
    }
    *body = file.substr(pos);
    return lines;
  }
  // Members are constructed in the order they are declared, so ui has to stand before e, whose
  // constructor is given it.
  testing::ScriptedUi ui;
  testing::TempDir dir;
  Engine e;
};

// text has the shape: "9" stands for any digit, everything else for itself.
bool HasShape(const std::string& text, const std::string& shape) {
  // Equal lengths are settled first, because the loop uses one index for both strings.
  if (text.size() != shape.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    // A "9" in the shape asks only for a digit, so a shape cannot demand the digit 9 itself.
    // "07:5x" fails against "99:99" at its last character, and "07-55" fails at the colon.
    if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}
const char kStamp[] = "9999-99-99 99:99";

TEST_F(OutputFileTest, ConcordanceFileHasItsHeaderAndTheWholeListing) {
  ListWords(e);
  std::string body;
  // Four lines are taken off: input file, digest, creation stamp and the empty line that parts the
  // header from the body.
  auto lines = HeaderLines(ReadFileBytes(e.strConcordanceFile), 4, &body);
  EXPECT_EQ(lines[0], "Input file: " + e.controls.txbFile[kInputFile]);
  EXPECT_EQ(lines[1], std::string("MD5 message digest of input file: ") + kAbcDigest);
  const std::string prefix = "Concordance file created using Quillary (V.1.06): ";
  ASSERT_EQ(lines[2].substr(0, prefix.size()), prefix);
  EXPECT_TRUE(HasShape(lines[2].substr(prefix.size()), kStamp)) << lines[2];
  EXPECT_EQ(lines[3], "");
  // Head() can stand for the whole listing only because the text is three words long. The file
  // adds one line end of its own after it.
  EXPECT_EQ(body, e.listing->Head() + "\r\n");
  EXPECT_TRUE(e.blnConcordanceFileWritten);
  // This must be an ASSERT: with no pop-up recorded, the lines below would index an empty vector.
  ASSERT_EQ(ui.popUps.size(), 1u);
  EXPECT_EQ(ui.popUps[0].message, "Concordance file written");
  EXPECT_EQ(ui.popUps[0].width, 3500);
  EXPECT_EQ(ui.popUps[0].height, 300);
  EXPECT_EQ(ui.popUps[0].intervalMs, 2500);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OutputFileTest, FileGetsTheWholeListingBeyondTheTextbox) {
  std::string text;
  // Each round adds one new word and three repeated ones, 16000 words in all, to push the listing
  // past what the textbox takes. The ASSERT on TooLarge() below keeps the test from passing on a
  // listing that still fits.
  for (int i = 0; i < 4000; ++i) text += "w" + std::to_string(i) + " lorem ipsum dolor ";
  testing::LoadText(e, text);
  ListWords(e);
  ASSERT_TRUE(e.listing->TooLarge());
  std::string body;
  HeaderLines(ReadFileBytes(e.strConcordanceFile), 4, &body);
  // Length() counts the whole listing, not just the part kept in Head(), so a file cut off at the
  // textbox limit would fail here. The 2 is the closing CR LF.
  EXPECT_EQ(static_cast<int64_t>(body.size()), e.listing->Length() + 2);
  EXPECT_EQ(body.substr(0, 65000), e.listing->Head());
  EXPECT_EQ(body.substr(body.size() - 4), "\r\n\r\n");  // the last line, then one more line end
}

TEST_F(OutputFileTest, DecliningTheOverwriteKeepsTheOldFile) {
  dir.Write("in.xqv.conc.txt", "old concordance");
  e.controls.chkWarnOnOverwrite = 1;
  // The question needs both the old file and the ticked box set up above; this is the answer it
  // will receive.
  ui.answers = {MsgAnswer::No};
  ListWords(e);
  EXPECT_EQ(ReadFileBytes(e.strConcordanceFile), "old concordance");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File exists");
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(ui.messages[0].text, "A concordance file \r\n" + e.strConcordanceFile +
                                     "\r\nalready exists.  Do you wish to overwrite it?");
  EXPECT_TRUE(ui.popUps.empty());
  EXPECT_FALSE(e.blnConcordanceFileWritten);
  // No temporary file is left beside it.
  int files = 0;
  // The comma expression uses entry once, to quiet the unused-variable warning, and then counts
  // it.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) (void)entry, ++files;
  // The two files are in.txt from the fixture and the old concordance.
  EXPECT_EQ(files, 2);
}

TEST_F(OutputFileTest, OverwriteAskedOnlyWhenWarnedAndPresent) {
  dir.Write("in.xqv.conc.txt", "old concordance");
  ui.answers = {MsgAnswer::Yes};
  e.controls.chkWarnOnOverwrite = 1;
  ListWords(e);
  EXPECT_NE(ReadFileBytes(e.strConcordanceFile), "old concordance");
  EXPECT_EQ(ui.messages.size(), 1u);
  e.controls.chkWarnOnOverwrite = 0;
  ListWords(e);
  // ui.messages gathers over both listings, so a count still at 1 means the second run overwrote
  // the file without asking.
  EXPECT_EQ(ui.messages.size(), 1u);  // no second question
}

TEST_F(OutputFileTest, WriteFailureIsReportedAndCountsAsFailure) {
  e.strConcordanceFile = dir.File("missing-folder/out.txt");
  ListWords(e);
  // Two messages come in a fixed order: first the system's reason, then the general failure of the
  // listing. Error 2 is ENOENT, since the parent folder does not exist and is not made.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].title, "File output error");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.messages[0].text, "Error 2: No such file or directory");
  EXPECT_EQ(ui.messages[1].title, "Error");
  EXPECT_EQ(ui.messages[1].text, "An error occurred when creating concordance.");
  EXPECT_FALSE(e.blnConcordanceFileWritten);
  EXPECT_TRUE(ui.popUps.empty());
}

TEST_F(OutputFileTest, FailedCommitLeavesTheOldFileWhole) {
  // A folder in the target's place: the rename fails, the folder stays.
  std::filesystem::create_directory(e.strConcordanceFile);
  ListWords(e);
  EXPECT_EQ(ui.messages.at(0).title, "File output error");
  EXPECT_TRUE(std::filesystem::is_directory(e.strConcordanceFile));
  // An empty folder shows that the new output was not put inside it either.
  EXPECT_TRUE(std::filesystem::is_empty(e.strConcordanceFile));
}

TEST_F(OutputFileTest, DisabledOutputWritesNothing) {
  e.controls.chkDisable = 1;
  ListWords(e);
  EXPECT_FALSE(FileExists(e.strConcordanceFile));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Output to file is disabled.");
  // The title and the button caption are both text 3 of the data file, which the fixture's
  // constructor has to load first.
  EXPECT_EQ(ui.messages[0].title, ProgramText(3));
  EXPECT_EQ(e.strListButtonCaption, ProgramText(3));
}

TEST_F(OutputFileTest, SearchResultsFileHasNoDigestLine) {
  e.controls.optCreate = false;
  e.controls.txbFile[kSearchResultsFile] = "  " + dir.File("found.txt") + " ";
  // Keywords count from 1: entry 0 is a filler, and intNumKeywords = 1 covers "house" alone. The
  // heads run parallel to the keywords.
  e.strKeywords = {"", "house"};
  e.strKeywordHeads = {"", "house"};
  e.intNumKeywords = 1;
  ListWords(e);
  EXPECT_EQ(e.controls.txbFile[kSearchResultsFile], dir.File("found.txt"));  // trimmed
  std::string body;
  auto lines = HeaderLines(ReadFileBytes(dir.File("found.txt")), 3, &body);
  EXPECT_EQ(lines[0], "Input file: " + e.controls.txbFile[kInputFile]);
  // The 51 characters are exactly the expected text; what follows them on the line is not
  // compared.
  EXPECT_EQ(lines[1].substr(0, 51), "Search results file created using Quillary (V.1.06)");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(body, e.listing->Head() + "\r\n");
  EXPECT_TRUE(e.blnSearchResultsFileWritten);
  EXPECT_EQ(ui.captions[Label::SearchResultsFilesize],
            "Search results filesize: " + FileSizeText(dir.File("found.txt")));
  EXPECT_TRUE(ui.popUps.empty());
}

TEST_F(OutputFileTest, SearchWithoutResultsFileStillShowsTheListing) {
  e.controls.optCreate = false;
  e.strKeywords = {"", "house"};
  e.strKeywordHeads = {"", "house"};
  e.intNumKeywords = 1;
  ListWords(e);
  EXPECT_EQ(ui.output, e.listing->Head());
  // An unset results path is no error in search mode: the listing goes to the screen and nobody is
  // told of a missing file.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(e.blnSearchResultsFileWritten);
}

TEST_F(OutputFileTest, StreamTargetGetsTheSameBytes) {
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  e.listingOutputStream = stream;
  ListWords(e);
  // The stream was left at its end by writing. Rewinding also makes the switch from writing to
  // reading legal, and it relies on ListWords leaving the stream open.
  std::rewind(stream);
  std::string got;
  // c is an int so that a byte 0xFF stays distinct from EOF.
  for (int c; (c = std::fgetc(stream)) != EOF;) got += static_cast<char>(c);
  std::fclose(stream);
  std::string body;
  auto lines = HeaderLines(got, 4, &body);
  EXPECT_EQ(lines[1], std::string("MD5 message digest of input file: ") + kAbcDigest);
  EXPECT_EQ(body, e.listing->Head() + "\r\n");
  EXPECT_FALSE(FileExists(e.strConcordanceFile));
}

TEST(DigestTest, ErrorCodes) {
  testing::TempDir dir;
  int error;
  std::string text;
  // Codes below zero are the function's own: -4 no path, -3 a drive, -2 a folder, -1 an empty
  // file. Failures of the system come back as positive errno values, and 0 means a digest was
  // made.
  EXPECT_EQ(GetFileMD5("", error, text), "");
  EXPECT_EQ(error, -4);
  EXPECT_EQ(GetFileMD5("C:", error, text), "");
  EXPECT_EQ(error, -3);
  EXPECT_EQ(text, "Drive, not file");
  EXPECT_EQ(GetFileMD5(dir.Path(), error, text), "");
  EXPECT_EQ(error, -2);
  EXPECT_EQ(text, "Folder, not file");
  EXPECT_EQ(GetFileMD5(dir.Write("empty", ""), error, text), "");
  EXPECT_EQ(error, -1);
  EXPECT_EQ(text, "Zero-length file");
  EXPECT_EQ(GetFileMD5(dir.File("missing"), error, text), "");
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(text, "No such file or directory");
  EXPECT_EQ(GetFileMD5(dir.Write("abc", "abc"), error, text), kAbcDigest);
  EXPECT_EQ(error, 0);
  // The same variable still held the reason of the failed call before, so an empty text shows that
  // success clears it.
  EXPECT_EQ(text, "");
}

TEST(DigestTest, CoversEveryByteAcrossTheBlockEdge) {
  testing::TempDir dir;
  // The sizes lie one below, on and one above 16384, and 40000 is two such blocks plus 7232 bytes.
  for (size_t size : {16383u, 16384u, 16385u, 40000u}) {
    std::string bytes(size, '\0');
    // Adding the size shifts the pattern, so byte 0 is 255, 0 and 1 for the first three sizes.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + size);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &length, EVP_md5(), nullptr);
    int error;
    std::string text;
    EXPECT_EQ(GetFileMD5(dir.Write("f", bytes), error, text),
              StrToHex(std::string(reinterpret_cast<char*>(md), length), false, false, false))
        << size;
  }
}

TEST(StrToHexTest, FormsOfTheText) {
  // The bytes cover a leading zero ("01") and values above 0x7F, which are negative where char is
  // signed and must still give two digits each.
  const std::string bytes("\x01\xAB\xFF", 3);
  EXPECT_EQ(StrToHex(bytes, false, false, false), "01ABFF");
  EXPECT_EQ(StrToHex(bytes, true, false, false), "01 AB FF");
  EXPECT_EQ(StrToHex(bytes, false, true, false), "01abff");
  // The last flag reverses the order of the bytes, not of the digits: AB stays "ab".
  EXPECT_EQ(StrToHex(bytes, true, true, true), "ff ab 01");
  EXPECT_EQ(StrToHex("", true, false, false), "");
}

TEST(DateTimeStampTest, Forms) {
  EXPECT_TRUE(HasShape(DateTimeStamp(false, false), kStamp));
  EXPECT_TRUE(HasShape(DateTimeStamp(false, true), "9999-99-99 99:99:99"));
  // The first flag puts the time before the date, the second adds seconds.
  EXPECT_TRUE(HasShape(DateTimeStamp(true, false), "99:99 on 9999-99-99"));
}

TEST(FileSizeTextTest, OnlyForExistingFiles) {
  testing::TempDir dir;
  EXPECT_EQ(FileSizeText(""), "");
  EXPECT_EQ(FileSizeText(dir.File("missing")), "");
  // One Kb is 1024 bytes here, shown with two decimals.
  EXPECT_EQ(FileSizeText(dir.Write("f", std::string(1024, 'x'))), "1.00 Kb");
}

}  // namespace
}  // namespace quillary
