// DOCX bombs and traps: a document part that inflates to 64 MB from a few
// kilobytes, with a true or a lying size in the archive, is stopped at the
// cap with "File too big" and never written to disk beyond it (checked under
// a file-size limit); a planted XQV folder link is never followed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <filesystem>

#include "input/Docx.h"
#include "support/RunHarness.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::RunHarness;
using testing::ScriptedUi;
using testing::TempDir;

constexpr size_t kInflated = size_t{64} << 20;

// A DOCX whose document part is kInflated bytes of spaces inside one run.
std::string MakeBomb(const TempDir& dir, const std::string& name) {
  std::string xml = "<w:document><w:body><w:p><w:r><w:t>" + std::string(kInflated, ' ') +
                    "bomb</w:t></w:r></w:p></w:body></w:document>";
  std::string path = dir.File(name);
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  zip_source_t* source = zip_source_buffer(archive, xml.data(), xml.size(), 0);
  zip_file_add(archive, "word/document.xml", source, 0);
  return zip_close(archive) == 0 ? path : "";
}

// The same archive claiming a 100-byte part in both of its headers.
std::string MakeLyingBomb(const TempDir& dir) {
  std::string bytes = ReadFileBytes(MakeBomb(dir, "honest.docx"));
  const uint32_t claimed = 100;
  size_t central = bytes.find("PK\x01\x02");
  if (bytes.size() < 30 || central == std::string::npos) return "";
  std::memcpy(&bytes[22], &claimed, 4);            // local header: uncompressed size
  std::memcpy(&bytes[central + 24], &claimed, 4);  // central directory: the same
  return dir.Write("liar.docx", bytes);
}

// In a child process whose files cannot grow past limit bytes (a write
// beyond the cap fails there and gives another code): 0 when the extraction
// refused the document as too big, silently, and left nothing behind.
int ExtractUnderFileSizeLimit(const std::string& path, int64_t cap, rlim_t limit,
                              const std::string& root) {
  rlimit fileSize{limit, limit};
  ::setrlimit(RLIMIT_FSIZE, &fileSize);
  ::signal(SIGXFSZ, SIG_IGN);
  ScriptedUi ui;
  bool stop = false;
  int64_t seconds = 0;
  DocxContext context(ui, stop, seconds);
  context.strTempRoot = root;
  context.lngDocxMaxSize = cap;
  context.lngDocxWarnSize = cap / 2;
  std::string text;
  int result = GetDocxText(context, path, "XQV", text);
  if (result != kDocxTooBig) return 10 - result;
  if (!ui.messages.empty()) return 2;
  return std::filesystem::is_empty(root) ? 0 : 3;
}

void ExpectStoppedAtTheCapWithin(const std::string& path, int64_t cap, rlim_t limit) {
  TempDir root;
  EXPECT_EXIT(std::_Exit(ExtractUnderFileSizeLimit(path, cap, limit, root.Path())),
              ::testing::ExitedWithCode(0), "");
}

TEST(HostileDocx, ABombIsStoppedAtTheCapAndNeverWrittenBeyondIt) {
  TempDir dir;
  std::string honest = MakeBomb(dir, "bomb.docx");
  std::string liar = MakeLyingBomb(dir);
  ASSERT_FALSE(honest.empty());
  ASSERT_FALSE(liar.empty());
  EXPECT_LT(std::filesystem::file_size(honest), kInflated / 256);
  for (const std::string& path : {honest, liar}) {
    SCOPED_TRACE(path);
    ExpectStoppedAtTheCapWithin(path, 1 << 20, 2 << 20);
    // The program's own cap, 20 MB, within a limit of 24 MB.
    ExpectStoppedAtTheCapWithin(path, 20971520, 24 << 20);
  }
}

// The whole run: the message, no listing, nothing left in the temporary root.
TEST(HostileDocx, ARunOnABombSaysFileTooBig) {
  TempDir dir;
  std::string bomb = MakeLyingBomb(dir);
  RunHarness run;
  std::filesystem::create_directory(dir.File("tmp"));
  run.engine.docx.strTempRoot = dir.File("tmp");
  run.engine.docx.lngDocxMaxSize = 1 << 20;
  run.Create(bomb, dir.File("bomb.xqv.conc.txt"));
  EXPECT_TRUE(run.HasTitle("File too big"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("bomb.xqv.conc.txt")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("tmp")));
}

// Someone else's link named like our folder: mkdir refuses the name, the next
// number is taken, and nothing is written where the link points.
TEST(HostileDocx, APlantedFolderLinkIsNeverFollowed) {
  TempDir dir;
  std::string root = dir.File("tmp"), elsewhere = dir.File("elsewhere");
  std::filesystem::create_directory(root);
  std::filesystem::create_directory(elsewhere);
  std::filesystem::create_directory_symlink(elsewhere, root + "/XQV001");
  int error = 0;
  std::string path = dir.File("doc.docx");
  std::string xml =
      "<w:document><w:body><w:p><w:r><w:t>safe</w:t></w:r></w:p></w:body></w:document>";
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  zip_file_add(archive, "word/document.xml", zip_source_buffer(archive, xml.data(), xml.size(), 0),
               0);
  ASSERT_EQ(zip_close(archive), 0);

  ScriptedUi ui;
  bool stop = false;
  int64_t seconds = 0;
  DocxContext context(ui, stop, seconds);
  context.strTempRoot = root;
  std::string text;
  EXPECT_EQ(GetDocxText(context, path, "XQV", text), kDocxOk);
  EXPECT_EQ(text, "safe");
  EXPECT_EQ(context.strTempFolder, root + "/XQV002/");
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  EXPECT_TRUE(std::filesystem::is_symlink(root + "/XQV001"));
}

}  // namespace
}  // namespace quillary
