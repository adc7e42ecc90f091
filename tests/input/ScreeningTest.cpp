// File screening: refusals and their messages, UTF-8 by signature, by
// declaration and by validity, line-end kinds, the Mac message, DOCX signature.
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "input/Screening.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::ScriptedUi;
using testing::TempDir;

// Gathers the return value of ScreenTextFile and its two output arguments, so a test can check one
// screening as a whole. For an accepted file kind is 1 to 3 by line ends; for a refused one it
// carries the reason, such as -2 for an empty file.
struct Screened {
  bool accepted;
  int kind;
  bool utf8;
};

// GoogleTest builds a new fixture for each test, so messages, the Mac flag and the counter start
// fresh there. Within one test they carry over from one Screen call to the next, which the
// show-once test depends on.
class ScreeningTest : public ::testing::Test {
 protected:
  // The context refers to the fixture's ui and Mac flag, so what a call changes stays visible
  // afterwards. The callback only counts how often screening asks for the settings to be
  // reinitialized.
  Screened Screen(const std::string& path, bool quiet = false) {
    ScreeningContext context{ui, macWarningShown, [this] { ++reinitialized; }};
    bool utf8 = false;
    // 99 is none of the codes the tests expect, so a call that leaves kind unset shows up as a
    // failure.
    int kind = 99;
    bool accepted = ScreenTextFile(context, path, quiet, utf8, kind, true);
    return {accepted, kind, utf8};
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    return dir.Write(name, bytes);
  }

  TempDir dir;
  ScriptedUi ui;
  // Set by screening once the Mac message has been shown; later calls read it to stay silent.
  bool macWarningShown = false;
  int reinitialized = 0;
};

TEST_F(ScreeningTest, RefusesWithTheFatalErrorMessages) {
  struct Case {
    std::string name, bytes;
    int kind;
    std::string after;  // the text after "File " + path
  };
  // Byte strings with zeros are given their length, since a plain literal would be cut at the
  // first zero. The UTF-16 and UTF-32 rows start with byte-order marks in both byte orders; the
  // two XML rows have none and are recognised by the zeros around "<" and "?".
  const Case cases[] = {
      {"empty.txt", "", -2, " is zero-length."},
      {"four.txt", "abcd", -4, "\r\ncontains only from 1 to 4 bytes."},
      {"doc.rtf", "{\\rtf1 hello}", 6, "\r\nis an RTF file."},
      {"le.txt", std::string("\xFF\xFEh\0i\0", 6), 7,
       "\r\nis a Unicode file but not UTF-8 encoded."},
      {"be.txt", std::string("\xFE\xFF\0h\0i", 6), 7,
       "\r\nis a Unicode file but not UTF-8 encoded."},
      {"le32.txt", std::string("\xFF\xFE\0\0h\0\0\0", 8), 7,
       "\r\nis a Unicode file but not UTF-8 encoded."},
      {"be32.txt", std::string("\0\0\xFE\xFF\0\0\0h", 8), 7,
       "\r\nis a Unicode file but not UTF-8 encoded."},
      {"x16.xml", std::string("<\0?\0x\0", 6), 7, "\r\nis a Unicode file but not UTF-8 encoded."},
      {"y16.xml", std::string("\0<\0?\0x", 6), 7, "\r\nis a Unicode file but not UTF-8 encoded."},
  };
  for (const auto& c : cases) {
    std::string path = Write(c.name, c.bytes);
    // Cleared for each case so that the size check below proves exactly one message per refusal.
    ui.messages.clear();
    Screened s = Screen(path, /*quiet=*/true);  // quiet keeps the refusals
    EXPECT_FALSE(s.accepted) << c.name;
    EXPECT_EQ(s.kind, c.kind) << c.name;
    ASSERT_EQ(ui.messages.size(), 1u) << c.name;
    EXPECT_EQ(ui.Last().text, "File " + path + c.after);
    EXPECT_EQ(ui.Last().title, "Fatal error");
    EXPECT_EQ(ui.Last().icon, MsgIcon::Information);
    EXPECT_EQ(ui.Last().buttons, MsgButtons::Ok);
  }
  std::string missing = dir.File("missing.txt");
  EXPECT_FALSE(Screen(missing).accepted);
  EXPECT_EQ(ui.Last().text, "File " + missing + " not found.");
}

TEST_F(ScreeningTest, EmptyPathIsRefusedSilently) {
  // An empty path differs from a missing file: it gets its own code and produces neither a message
  // nor a request to reinitialize.
  Screened s = Screen("");
  EXPECT_FALSE(s.accepted);
  EXPECT_EQ(s.kind, kFileEmptyPath);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(reinitialized, 0);
}

// Mode 0755 on the directory lets another user reach the file, so the refusal comes from the
// file's own mode 0.
TEST_F(ScreeningTest, PermissionDeniedIsItsOwnRefusal) {
  std::string path = Write("locked.txt", "hello world");
  ::chmod(path.c_str(), 0);
  ::chmod(dir.Path().c_str(), 0755);
  // Root reads every file: check permissions as an ordinary user for this thread.
  bool asRoot = ::geteuid() == 0;
  // On Linux setfsuid changes the identity used for file access in the calling thread only, and
  // leaving 0 also drops root's right to bypass file modes. The effective user stays root, so the
  // change can be undone.
  if (asRoot) ::setfsuid(65534);
  Screened s = Screen(path);
  // Restored directly after the call, so that the checks and the fixture's cleanup have root's
  // file access again.
  if (asRoot) ::setfsuid(0);
  EXPECT_FALSE(s.accepted);
  EXPECT_EQ(s.kind, kFilePermissionDenied);
  EXPECT_EQ(ui.Last().text, "File " + path + "\r\n cannot be opened (permission denied).");
}

TEST_F(ScreeningTest, OtherOpeningFailuresReinitializeTheSettingsWithoutMessage) {
  // The file must be written before the limit is lowered, because creating it needs a descriptor
  // too.
  std::string path = Write("fine.txt", "hello world");
  // No descriptor left: opening fails with something other than permission denied.
  int lowest = ::dup(0);
  ::close(lowest);
  struct rlimit saved;
  ::getrlimit(RLIMIT_NOFILE, &saved);
  struct rlimit tight = saved;
  // The limit is one above the highest descriptor allowed. dup returned the lowest free number, so
  // with 5, for example, 0 to 4 are all in use and the next open fails. Only the soft limit
  // changes, so it can be raised again without privileges.
  tight.rlim_cur = static_cast<rlim_t>(lowest);
  int calls = 0;
  bool shown = false, utf8 = false;
  int kind = 99;
  // Built while descriptors are still available, so only the screening call itself runs under the
  // lowered limit.
  ScreeningContext context{ui, shown, [&calls] { ++calls; }};
  ::setrlimit(RLIMIT_NOFILE, &tight);  // only plain calls until it is lifted again
  bool accepted = ScreenTextFile(context, path, false, utf8, kind, true);
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(kind, kFileOtherFailure);
  // This failure is reported by the callback alone, and exactly once; the user sees no message.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ScreeningTest, FiveBytesAreProbedAndLineEndsClassified) {
  struct Case {
    std::string bytes;
    int kind;
  };
  // Five bytes is the smallest accepted size. Kind 1 covers CR LF, no line end at all and a
  // mixture of LF and CR; only pure LF gives 2 and only pure CR gives 3.
  const Case cases[] = {
      {"abcde", 1}, {"ab\r\ncd", 1}, {"ab\ncd\r", 1}, {"ab\ncd\nef", 2}, {"ab\rcd\ref", 3},
  };
  for (const auto& c : cases) {
    // quiet is needed here because the CR case would otherwise show the Mac message and break the
    // check for no messages.
    Screened s = Screen(Write("f.txt", c.bytes), /*quiet=*/true);
    EXPECT_TRUE(s.accepted) << c.bytes;
    EXPECT_EQ(s.kind, c.kind) << c.bytes;
    EXPECT_FALSE(s.utf8);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ScreeningTest, LfFilesAreAcceptedSilentlyAtAnySize) {
  std::string line(99, 'a');
  std::string text;
  while (text.size() < 600000) text += line + "\n";
  // 6000 lines of 100 bytes make 600000 bytes. The call is not quiet, so the empty message list
  // shows that LF files have no counterpart to the Mac message.
  Screened s = Screen(Write("unix.txt", text));
  EXPECT_TRUE(s.accepted);
  EXPECT_EQ(s.kind, kFileKindUnix);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ScreeningTest, ByteOrderMarkMeansUtf8WhateverTheLineEnds) {
  Screened s = Screen(Write("bom.txt", "\xEF\xBB\xBFone\ntwo\n"));
  EXPECT_TRUE(s.accepted);
  // The text has only LF, which would give the Unix kind without the mark.
  EXPECT_EQ(s.kind, kFileKindWindows);
  EXPECT_TRUE(s.utf8);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ScreeningTest, XmlStartingWithLessThanIsUtf8) {
  // The stray E9 makes this file invalid UTF-8, so the result 3 rests on the extension and the
  // leading "<" and not on the contents.
  EXPECT_EQ(ProbeFileStart(Write("a.xml", "<?xml version=\"1.0\"?><r>caf\xE9</r>"), true), 3);
  EXPECT_EQ(ProbeFileStart(Write("a.XML", "<?xml version=\"1.0\"?><r/>"), true), 3);
  EXPECT_EQ(ProbeFileStart(Write("a.txt", "<?xml version=\"1.0\"?><r/>"), false), 0);
}

TEST_F(ScreeningTest, CharsetCheckIsCaseSensitiveButTypographicBytesCount) {
  // A stray E9 keeps these files from being valid UTF-8, so only the check decides.
  const std::string head = "<html><head><meta ";
  struct Case {
    std::string name, meta;
    int probe;
  };
  // The lowercase declaration alone is not recognised, but the same line followed by the three
  // bytes of a UTF-8 em dash is. The .md row shows that the extension is tested before the text is
  // searched.
  const Case cases[] = {
      {"upper.html", "charset=UTF-8>", 3}, {"quoted.htm", "charset=\"UTF-8\">", 3},
      {"lower.html", "charset=utf-8>", 0}, {"lowerdash.html", "charset=utf-8> \xE2\x80\x94", 3},
      {"notext.md", "charset=UTF-8>", 0},  // outside the text extensions: no check
  };
  for (const auto& c : cases) {
    std::string path = Write(c.name, head + c.meta + "\r\ncaf\xE9\r\n");
    EXPECT_EQ(ProbeFileStart(path, true), c.probe) << c.name;
    // With the second argument false the declaration is not used, so even the uppercase rows give
    // 0.
    EXPECT_EQ(ProbeFileStart(path, false), 0) << c.name;
    EXPECT_EQ(Screen(path).utf8, c.probe == 3) << c.name;
  }
  // The declaration counts only within the first ten non-empty lines.
  std::string late = "a\r\n\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj\r\ncharset=UTF-8 \xE9\r\n";
  // The lines a to j are the ten that count, the empty one between them being free, so the
  // declaration stands on the eleventh and is missed.
  EXPECT_EQ(ProbeFileStart(Write("late.txt", late), true), 0);
}

TEST_F(ScreeningTest, ValidUtf8WithoutSignatureIsTakenAsUtf8) {
  struct Case {
    std::string name, bytes;
    bool utf8;
    int kind;
  };
  // Two copies in the late case put the bad E9 at offset 40005, so a check of the beginning alone
  // would accept that file.
  std::string big(20000, 'a');
  // The .md names keep the declaration check out of play, leaving validity to decide. Recognised
  // UTF-8 is reported as kind 1 even with LF ends, while pure ASCII does not count as UTF-8 and
  // keeps kind 2. C0 AF is an overlong form and ED A0 80 encodes a surrogate; both are invalid.
  const Case cases[] = {
      {"linux.md", "caf\xC3\xA9\nna\xC3\xAFve\n", true, 1},
      {"ansi.md", "caf\xE9\nna\xEFve\n", false, 2},
      {"ascii.md", "plain\nascii\n", false, 2},
      {"cut.md", "caf\xC3\xA9 and \xC3", false, 1},  // cut by the end of the file
      {"overlong.md", "bad \xC0\xAF slash\r\n", false, 1},
      {"surrogate.md", "bad \xED\xA0\x80 half\r\n", false, 1},
      {"late.md", "a\n" + big + big + "caf\xE9\n", false, 2},  // invalid beyond 16 KB
      {"emoji.md", "smile \xF0\x9F\x98\x80\r\n", true, 1},
  };
  for (const auto& c : cases) {
    Screened s = Screen(Write(c.name, c.bytes));
    EXPECT_TRUE(s.accepted) << c.name;
    EXPECT_EQ(s.utf8, c.utf8) << c.name;
    EXPECT_EQ(s.kind, c.kind) << c.name;
  }
}

TEST_F(ScreeningTest, Utf8ValidityIsCheckedAcrossReadBlocksToTheEnd) {
  std::string text(1 << 20, 'a');
  // C3 is the last byte of the first mebibyte and its continuation A9 the first byte after it, so
  // the decoder's state must carry over between reads.
  text[(1 << 20) - 1] = '\xC3';  // the sequence straddles the first block
  std::string path = Write("straddle.md", text + "\xA9 end\n");
  EXPECT_TRUE(IsNonAsciiValidUtf8File(path));
  // FF cannot occur in UTF-8. As the last byte, more than 4 MiB into the file, it is found only if
  // checking goes on to the end.
  path = Write("tail.md", text + "\xA9" + std::string(3 << 20, 'b') + "\xFF");
  EXPECT_FALSE(IsNonAsciiValidUtf8File(path));
}

TEST_F(ScreeningTest, MacMessageIsShownOnceAndNeverWhenQuiet) {
  std::string first = Write("mac1.txt", "one\rtwo\r");
  std::string second = Write("mac2.txt", "three\rfour\r");
  EXPECT_TRUE(Screen(first, /*quiet=*/true).accepted);
  EXPECT_TRUE(ui.messages.empty());
  // A quiet run must leave the flag unset, or the first normal run would have lost its only
  // message.
  EXPECT_FALSE(macWarningShown);

  Screened s = Screen(first);
  EXPECT_TRUE(s.accepted);
  EXPECT_EQ(s.kind, kFileKindMac);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.Last().title, "This is a Mac-style text file");
  EXPECT_EQ(ui.Last().icon, MsgIcon::Information);
  EXPECT_EQ(ui.Last().text, "File " + first +
                                "\r\nhas Macintosh-type line endings (CR).\r\n\r\n"
                                "You might wish to use a program such as Notepad++\r\n"
                                "to convert the line endings to Windows-type (CR+LF).");
  EXPECT_TRUE(macWarningShown);
  EXPECT_TRUE(Screen(second).accepted);
  // The second file is a different one, so the message is limited to once per flag and not once
  // per file.
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(ScreeningTest, BinaryAndRandomFilesNeverCrash) {
  std::mt19937 rng(4242);
  // The distribution uses int because the standard does not allow character types there; each
  // value is narrowed to a byte afterwards.
  std::uniform_int_distribution<int> byte(0, 255), length(0, 40000);
  for (int n = 0; n < 60; ++n) {
    std::string bytes(static_cast<size_t>(length(rng)), '\0');
    for (char& c : bytes) c = static_cast<char>(byte(rng));
    // The same bytes go through under three extensions, since the extension decides which checks
    // apply.
    for (const char* name : {"r.txt", "r.xml", "r.bin"}) {
      Screened s = Screen(Write(name, bytes), true);
      if (s.accepted) {
        // Refusal codes are left open, because random bytes may happen to begin with a signature
        // or be too short.
        EXPECT_TRUE(s.kind >= 1 && s.kind <= 3);
      }
    }
  }
  EXPECT_EQ(reinitialized, 0);
}

TEST_F(ScreeningTest, RecognisesDocxByExtensionAndZipSignature) {
  // 16 bytes in all. The nine-byte cut below keeps the full signature and still gives 0, so a
  // minimum length is required as well.
  const std::string zip = std::string("PK\x03\x04", 4) + std::string(12, 'z');
  // -1 sets a file that cannot be read apart from 0, a file that was read but does not qualify.
  EXPECT_EQ(HasZipSignature(dir.File("none.docx")), -1);
  EXPECT_EQ(HasZipSignature(Write("a.docx", zip)), 1);
  EXPECT_EQ(HasZipSignature(Write("short.docx", zip.substr(0, 9))), 0);
  EXPECT_EQ(HasZipSignature(Write("text.docx", "just some text here")), 0);
  EXPECT_TRUE(IsDocxFile(Write("B.DOCX", zip)));
  EXPECT_FALSE(IsDocxFile(Write("a.zip", zip)));
  // This file exists since the check above wrote it; it has the right extension but fails on its
  // contents.
  EXPECT_FALSE(IsDocxFile(dir.File("text.docx")));

  // The expected title is looked up in the program text, so this must be loaded first; ASSERT ends
  // the test if it is not.
  ASSERT_GT(LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat"), 0);
  ShowNotDocxMessage(ui, "/x/y.docx");
  EXPECT_EQ(ui.Last().text,
            "The file /x/y.docx\r\nhas a 'docx' extension but does not appear to be an MS Word "
            "'docx' file.");
  EXPECT_EQ(ui.Last().title, ProgramText(34));
  EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
}

TEST(TextExtensions, AreTheListedOnesInAnyCase) {
  for (const char* p : {"a.prn", "a.CSV", "a.xhtml", "a.xhtm", "a.shtml", "a.shtm", "a.html",
                        "a.Htm", "a.xml", "a.log", "a.txt"})
    EXPECT_TRUE(HasTextExtension(p)) << p;
  // Only the last extension counts, so "a.txt.gz" is out, and "txt" without a dot is a name and
  // not an extension.
  for (const char* p : {"a.md", "a.docx", "a", "txt", "a.txt.gz"})
    EXPECT_FALSE(HasTextExtension(p)) << p;
}

}  // namespace
}  // namespace quillary
