// DOCX extraction on archives built with libzip: runs and their joining, the
// size limits and questions, damaged and hostile archives, the temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <list>

#include "input/Docx.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::ScriptedUi;
using testing::TempDir;

// The tests build small ZIP archives with libzip, run the DOCX extraction on them, and check the
// result code, the extracted text, the messages shown and that the temporary root is empty again.
// MakeZip writes the members, Document wraps a body in the XML declaration and root element, and
// the DocxTest fixture owns the temporary directory and the context handed to the extraction. That
// context works on the fixture's ui, stop and seconds, so a test steers a run by setting these
// before it calls Extract. Some failures are reported during the extraction, while others come
// back as a code that ShowDocxFailure turns into a message.
struct Member {
  std::string name, data;
  // Stored members keep their bytes readable in the archive, so a test can damage one known byte;
  // the default is deflate.
  bool stored = false;
};

// Writes a ZIP archive holding the members; false when libzip refuses.
bool MakeZip(const std::string& path, const std::vector<Member>& members, bool encrypt = false) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  for (const Member& m : members) {
    // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so members
    // must stay alive until then.
    zip_source_t* source = zip_source_buffer(archive, m.data.data(), m.data.size(), 0);
    zip_int64_t index =
        source ? zip_file_add(archive, m.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    // A null source is turned into -1 above, so one test covers both failures. zip_discard drops
    // the archive without writing it.
    if (index < 0) {
      zip_discard(archive);
      return false;
    }
    zip_set_file_compression(archive, index, m.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    // This fails when libzip was built without AES support, which the encryption test uses to skip
    // itself.
    if (encrypt && zip_file_set_encryption(archive, index, ZIP_EM_AES_128, "secret") != 0) {
      zip_discard(archive);
      return false;
    }
  }
  // The archive is compressed and written here, so write errors also show up as false.
  return zip_close(archive) == 0;
}

std::string Document(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:body>" +
         body + "</w:body></w:document>";
}

class DocxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests compare titles with ProgramText, so the texts must be loaded first. A fatal
    // failure here keeps the test body from running.
    ASSERT_GT(LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat"), 0);
    // The extraction makes numbered folders inside this root but does not create the root itself.
    std::filesystem::create_directory(tempRoot);
    context.strTempRoot = tempRoot;
  }
  std::string MakeDocx(const std::string& name, const std::vector<Member>& members) {
    std::string path = dir.File(name);
    // An ASSERT would not compile in a function that returns a value, so a failed build is
    // recorded and the test goes on.
    EXPECT_TRUE(MakeZip(path, members));
    return path;
  }
  int Extract(const std::string& path, std::string& text) {
    return GetDocxText(context, path, "XQV", text);
  }
  // The temporary root holds nothing once an extraction has ended.
  bool TempRootEmpty() const { return std::filesystem::is_empty(tempRoot); }

  TempDir dir;
  // Members are initialised in order of declaration: tempRoot needs dir, and context needs ui,
  // stop and seconds, so they must stay above it.
  std::string tempRoot = dir.File("tmp");
  ScriptedUi ui;
  bool stop = false;
  int64_t seconds = 0;
  DocxContext context{ui, stop, seconds};
};

TEST_F(DocxTest, JoinsRunsWithSpacesOnlyAtBreaksAndParagraphEnds) {
  // "Hel" and "lo" are neighbouring runs of one word and join without a gap. The blank before
  // "wor" belongs to the run, and the tab adds no second one. The line break yields the space
  // before "line", and the last paragraph end leaves none at the end of the text.
  const std::string body =
      "<w:p><w:r><w:t>Hel</w:t></w:r><w:r><w:t>lo</w:t></w:r><w:r><w:tab/></w:r>"
      "<w:r><w:t xml:space=\"preserve\"> wor</w:t></w:r><w:r><w:t>ld</w:t></w:r></w:p>"
      "<w:p><w:r><w:t></w:t></w:r><w:r><w:t>   </w:t></w:r>"
      "<w:r><w:t>a&amp;lt;b caf\xC3\xA9 "
      "it\xE2\x80\x99s</w:t><w:br/></w:r><w:r><w:t>line</w:t></w:r></w:p>"
      "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
      "<w:p><w:r><w:t>end</w:t></w:r></w:p>";
  // Both compression methods must give the same text. The document is the second member, so it has
  // to be found by name and not by place.
  for (bool stored : {false, true}) {
    std::string path = MakeDocx("doc.docx", {{"[Content_Types].xml", "<Types/>"},
                                             {"word/document.xml", Document(body), stored}});
    std::string text;
    ASSERT_EQ(Extract(path, text), kDocxOk) << (ui.messages.empty() ? "" : ui.Last().text);
    // The two UTF-8 bytes of the accented e become the single byte 0xE9, and the curly apostrophe
    // becomes a plain one.
    EXPECT_EQ(text, "Hello world   a<b caf\xE9 it's line cell end");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(TempRootEmpty());
  }
}

TEST_F(DocxTest, CollectsRunsFromAStartPosition) {
  std::vector<std::string> runs;
  int64_t length = -1;
  std::string xml = "<w:t>one</w:t><w:t>two</w:t></w:p><w:t>x</w:t>";
  // Positions count from 1. The paragraph end adds a space to "two", so the length is 3 + 4 + 1 =
  // 8.
  EXPECT_EQ(CollectTextRuns(context, xml, 1, runs, length), 3);
  EXPECT_EQ(runs, (std::vector<std::string>{"one", "two ", "x"}));
  EXPECT_EQ(length, 8);
  // The first run takes 5 + 3 + 6 = 14 characters, so the second opens at 15. The vector is
  // refilled, not appended to.
  EXPECT_EQ(CollectTextRuns(context, xml, 15, runs, length), 2);  // from the second run
  EXPECT_EQ(runs, (std::vector<std::string>{"two ", "x"}));
  // From 2 the first start tag is already missed: the next end tag, at 9, comes before the next
  // start tag, at 15, and such a pair ends the collection with nothing.
  EXPECT_EQ(CollectTextRuns(context, xml, 2, runs, length), 0);  // a run end before the next start
  EXPECT_EQ(CollectTextRuns(context, "<w:t>open but never closed", 1, runs, length), 0);
  EXPECT_EQ(CollectTextRuns(context, "</w:t><w:t>x", 1, runs, length), 0);  // end before start
}

TEST_F(DocxTest, StopRequestEndsTheCollectionOrAsksAfterTenSeconds) {
  std::string path = MakeDocx("doc.docx", {{"word/document.xml", Document("<w:t>kept</w:t>")}});
  std::string text;
  // With seconds at 0 the stop takes effect without a question. The flag stays set, so the second
  // extraction meets the same request at 12 seconds and asks. The answer No clears it and the text
  // is collected in full.
  stop = true;
  EXPECT_EQ(Extract(path, text), kDocxStopped);
  EXPECT_EQ(text, "");
  EXPECT_TRUE(ui.messages.empty());

  seconds = 12;
  ui.answers = {MsgAnswer::No};
  EXPECT_EQ(Extract(path, text), kDocxOk);
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(stop);
  EXPECT_EQ(ui.Last().text, "Many different words have been found.\r\nDo you really wish to stop?");
  EXPECT_EQ(ui.Last().title, "Stop");
  EXPECT_EQ(ui.Last().buttons, MsgButtons::YesNo);
  EXPECT_TRUE(TempRootEmpty());
}

TEST_F(DocxTest, RefusesADocumentAboveTheMaximumSize) {
  context.lngDocxMaxSize = 1000;
  // The warning size lies above the maximum, so the question about big files cannot come first.
  context.lngDocxWarnSize = 5000;
  std::string exact = MakeDocx("exact.docx", {{"word/document.xml", std::string(1000, 'x')}});
  std::string text;
  EXPECT_EQ(Extract(exact, text), kDocxOk);
  // 1000 bytes pass and 1001 do not: the maximum itself is allowed. ExtractDocxDocument is called
  // directly to show that it clears its own folder on refusal.
  std::string over = MakeDocx("over.docx", {{"word/document.xml", std::string(1001, 'x'), true}});
  EXPECT_EQ(ExtractDocxDocument(context, over, "XQV"), kDocxTooBig);
  EXPECT_TRUE(TempRootEmpty());
  // 50 MiB of one letter deflate to a small archive, so the limit has to apply to the unpacked
  // size.
  std::string huge = MakeDocx("huge.docx", {{"word/document.xml", std::string(50 << 20, 'x')}});
  EXPECT_EQ(Extract(huge, text), kDocxTooBig);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(TempRootEmpty());

  ShowDocxFailure(ui, kDocxTooBig, over);
  EXPECT_EQ(ui.Last().text, over +
                                "\r\nis too large to be scanned directly.\r\n\r\n"
                                "Recommend saving it as a text file and\r\n"
                                "applying this program to that file.");
  EXPECT_EQ(ui.Last().title, "File too big");
  EXPECT_EQ(ui.Last().icon, MsgIcon::Information);
}

TEST_F(DocxTest, AsksBeforeABigDocumentWithNoAsDefault) {
  context.lngDocxWarnSize = 100;
  std::string path = MakeDocx("big.docx", {{"word/document.xml", Document(std::string(200, 'y'))}});
  std::string text;
  // One scripted answer serves two messages: the question takes it, and the advice that follows a
  // No offers just an Ok button.
  ui.answers = {MsgAnswer::No};
  EXPECT_EQ(Extract(path, text), kDocxBigDeclined);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, path +
                                     "\r\nis rather large.  It may take awhile to scan.\r\n"
                                     "Do you wish to continue?");
  EXPECT_EQ(ui.messages[0].title, "Big file");
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_TRUE(ui.messages[0].defaultNo);
  EXPECT_EQ(ui.messages[1].text,
            "You could try saving it as a text file\r\nand applying this program to that file.");
  EXPECT_EQ(ui.messages[1].buttons, MsgButtons::Ok);
  EXPECT_TRUE(TempRootEmpty());

  ui.answers = {MsgAnswer::Yes};
  EXPECT_EQ(Extract(path, text), kDocxOk);
}

// Flips a byte of the first member's data in the archive.
void CorruptFirstMember(const std::string& path) {
  // A ZIP local header has 30 fixed bytes, with the name length at 26 and the extra length at 28,
  // both low byte first. The data follows the name and the extra field. For "word/document.xml"
  // (17 characters) and no extra field it begins at 47, so byte 67 is changed. The casts stop a
  // byte of 0x80 or more from turning negative.
  std::string bytes = testing::ReadFileBytes(path);
  size_t nameLength =
      static_cast<unsigned char>(bytes[26]) | (static_cast<unsigned char>(bytes[27]) << 8);
  size_t extraLength =
      static_cast<unsigned char>(bytes[28]) | (static_cast<unsigned char>(bytes[29]) << 8);
  // XOR with a non-zero value changes the byte whatever it was. The member must hold more than 20
  // bytes.
  bytes[30 + nameLength + extraLength + 20] ^= 0x55;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(DocxTest, ChecksumFailureAsksWhetherToScanAnyway) {
  const std::string xml =
      Document("<w:p><w:r><w:t>" + std::string(300, 'z') + "</w:t></w:r></w:p>");
  for (bool stored : {true, false}) {
    std::string path = MakeDocx(stored ? "s.docx" : "d.docx", {{"word/document.xml", xml, stored}});
    CorruptFirstMember(path);
    // Both passes share one ui, so old messages must go before the count is checked.
    ui.messages.clear();
    std::string text;
    ui.answers = {MsgAnswer::No};
    EXPECT_EQ(Extract(path, text), kDocxChecksumDeclined) << stored;
    ASSERT_EQ(ui.messages.size(), 1u) << ui.Last().text;
    EXPECT_EQ(ui.Last().text, "Invalid checksum found when processing\r\n" + path +
                                  "\r\n\r\nDo you wish to scan this file anyway?");
    EXPECT_EQ(ui.Last().title, ProgramText(1));
    EXPECT_EQ(ui.Last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(TempRootEmpty());
    // Only the stored document is also scanned. Its byte 20 is the first letter of "encoding" in
    // the XML declaration, so the text survives, whereas a changed byte in a deflated stream can
    // alter or break what follows it.
    if (stored) {
      ui.answers = {MsgAnswer::Yes};
      EXPECT_EQ(Extract(path, text), kDocxOk);
      EXPECT_EQ(text, std::string(300, 'z'));  // the damaged byte lies in the declaration
    }
  }
}

TEST_F(DocxTest, UnreadableArchivesAreReportedAndLeaveNothingBehind) {
  std::string good = MakeDocx("good.docx", {{"word/document.xml", Document("<w:t>x</w:t>")}});
  std::string bytes = testing::ReadFileBytes(good);
  struct Case {
    std::string path, start;
  };
  // The cut archive loses the central directory at its end, which libzip needs to list the
  // members. The last case shows that "../word/document.xml" is not taken for the document part:
  // the name has to match as written.
  const Case cases[] = {
      {dir.Write("text.docx", "PK\x03\x04 but then plain text, no archive at all"),
       "cannot be read as an MS Word 'docx' file: "},
      {dir.Write("cut.docx", bytes.substr(0, bytes.size() / 2)),
       "cannot be read as an MS Word 'docx' file: "},
      {MakeDocx("nodoc.docx", {{"word/other.xml", "<x/>"}}),
       "does not contain the document part word/document.xml."},
      {MakeDocx("climb.docx", {{"../word/document.xml", "<w:t>evil</w:t>"}}),
       "does not contain the document part word/document.xml."},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    std::string text = "old";
    EXPECT_EQ(Extract(c.path, text), kDocxUnreadable) << c.path;
    ASSERT_EQ(ui.messages.size(), 1u) << c.path;
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // remaining text, the reason, is left open.
    EXPECT_EQ(ui.Last().text.rfind("The file " + c.path + "\r\n" + c.start, 0), 0u)
        << ui.Last().text;
    EXPECT_EQ(ui.Last().title, ProgramText(34));
    EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(TempRootEmpty()) << c.path;
  }
}

TEST_F(DocxTest, EncryptedMemberIsReportedNotRead) {
  std::string path = dir.File("locked.docx");
  // The password is never given to the extraction, so the member can be found but not opened.
  if (!MakeZip(path, {{"word/document.xml", Document("<w:t>secret</w:t>")}}, true))
    GTEST_SKIP() << "this libzip cannot write encrypted members";
  std::string text;
  EXPECT_EQ(Extract(path, text), kDocxUnreadable);
  EXPECT_EQ(ui.Last().text.rfind("The document part of " + path + "\r\ncannot be read: ", 0), 0u)
      << ui.Last().text;
  EXPECT_TRUE(TempRootEmpty());
}

TEST_F(DocxTest, HostileMemberNamesNeverLeaveTheTemporaryFolder) {
  // From a folder such as tmp/XQV001, the first name would land in the test directory and the
  // second in tmp. The recursive walk below covers both, and the absolute name is checked
  // separately.
  std::string path = MakeDocx("hostile.docx", {{"../../escape.xml", "bad"},
                                               {"word/../../escape2.xml", "bad"},
                                               {"/abs-escape.xml", "bad"},
                                               {"word/document.xml", Document("<w:t>safe</w:t>")}});
  std::string text;
  EXPECT_EQ(Extract(path, text), kDocxOk);
  EXPECT_EQ(text, "safe");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find("escape"), std::string::npos) << entry.path();
  EXPECT_FALSE(std::filesystem::exists("/abs-escape.xml"));
}

TEST_F(DocxTest, TemporaryFoldersTakeTheNextFreeNumberOwnerOnly) {
  std::filesystem::create_directory(tempRoot + "/XQV001");
  std::ofstream(tempRoot + "/XQV002") << "a file blocks the name too";
  // Called without a LockedFolder, the function passes over the existing XQV001 even though it is
  // empty. The third argument asks for a trailing slash, which the later call with false leaves
  // out.
  std::string folder = CreateTempFolder(tempRoot, "XQV", true);
  EXPECT_EQ(folder, tempRoot + "/XQV003/");
  struct stat st;
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(CreateTempFolder(tempRoot, "XQV", false), tempRoot + "/XQV004");
  EXPECT_EQ(CreateTempFolder(dir.File("no-such-root"), "XQV", true), "");

  std::string failure;
  EXPECT_TRUE(DeleteFolder(folder, failure, true));
  EXPECT_EQ(failure, "");
  // The folder is already gone, so a second deletion returns false and gives a reason.
  EXPECT_FALSE(DeleteFolder(folder, failure, true));
  EXPECT_FALSE(failure.empty());
}

TEST_F(DocxTest, NoTemporaryFolderIsReported) {
  context.strTempRoot = dir.File("no-such-root");
  std::string path = MakeDocx("doc.docx", {{"word/document.xml", Document("<w:t>x</w:t>")}});
  std::string text;
  // The extraction returns just the code; the message comes from ShowDocxFailure.
  EXPECT_EQ(Extract(path, text), kDocxNoTempFolder);
  ShowDocxFailure(ui, kDocxNoTempFolder, path);
  EXPECT_EQ(ui.Last().text, "Unable to create temporary folder.");
  EXPECT_EQ(ui.Last().title, ProgramText(34));
  EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
}

TEST_F(DocxTest, LongDocumentsDrawTheThirtySevenStepBar) {
  std::string body;
  while (body.size() < 1200000) body += "<w:p><w:r><w:t>word</w:t></w:r></w:p>";
  std::string path = MakeDocx("long.docx", {{"word/document.xml", Document(body)}});
  std::vector<std::string> bars;
  // The lambda holds bars by reference, so the extraction must finish while bars still exists.
  context.showProgressBar = [&](const std::string& caption) { bars.push_back(caption); };
  std::string text;
  ASSERT_EQ(Extract(path, text), kDocxOk);
  ASSERT_GE(bars.size(), 30u);
  // Step 0 has no dash and 37 blanks. Step n from 1 on has n - 1 dashes and 37 - n blanks, so step
  // 37 ends with 36 dashes and none.
  EXPECT_EQ(bars.front(), "[>" + std::string(37, ' ') + "]");
  EXPECT_EQ(bars.back(), "[" + std::string(36, '-') + ">]");

  // The step is 37 * position / size, halves going to the even number: 3 of 74 gives 1.5 and 5 of
  // 74 gives 2.5, and both draw step 2.
  EXPECT_EQ(DocxProgressBarText(1, 74), "[>" + std::string(37, ' ') + "]");   // 0.5 rounds to 0
  EXPECT_EQ(DocxProgressBarText(3, 74), "[->" + std::string(35, ' ') + "]");  // 1.5 rounds to 2
  EXPECT_EQ(DocxProgressBarText(5, 74), "[->" + std::string(35, ' ') + "]");  // 2.5 rounds to 2
}

}  // namespace
}  // namespace quillary
