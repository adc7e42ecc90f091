// The input digest made on a worker thread: the same result as GetFileMD5,
// error values included; the present input decides; a digest no longer
// wanted is cancelled and its thread joined.
#include <gtest/gtest.h>

#include "output/BackgroundDigest.h"
#include "output/InputDigest.h"
#include "output/Md5.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ScriptedUi;
using testing::TempDir;

TEST(BackgroundDigest, GivesWhatGetFileMD5Gives) {
  TempDir dir;
  const std::string paths[] = {
      "",
      "C:",
      dir.Path(),
      dir.Write("empty.txt", ""),
      dir.File("missing.txt"),
      dir.Write("abc.txt", "abc"),
      dir.Write("blocks.txt", std::string(40000, 'q')),
  };
  for (const std::string& path : paths) {
    int expectedNumber = 0;
    std::string expectedText;
    const std::string expected = GetFileMD5(path, expectedNumber, expectedText);
    BackgroundDigest digest(path);
    for (int take = 0; take < 2; ++take) {  // the second take gives the same
      int number = 12345;
      std::string text = "stale";
      EXPECT_EQ(digest.Take(number, text, {}), expected) << path;
      EXPECT_EQ(number, expectedNumber) << path;
      EXPECT_EQ(text, expectedText) << path;
    }
  }
}

TEST(BackgroundDigest, ADigestNoLongerWantedEndsWithItsOwner) {
  TempDir dir;
  const std::string path = dir.Write("large.txt", std::string(size_t{32} << 20, 'x'));
  // Dropped at once, while its thread is still reading: the destructor
  // cancels and joins (the sanitizer build shows nothing is left behind).
  for (int i = 0; i < 3; ++i) BackgroundDigest digest(path);
}

TEST(BackgroundDigest, ThePresentInputDecides) {
  TempDir dir;
  ScriptedUi ui;
  Engine engine(ui);
  const std::string first = dir.Write("first.txt", "abc");
  const std::string second = dir.Write("second.txt", "another text");
  int number;
  std::string text;
  const std::string secondDigest = GetFileMD5(second, number, text);

  engine.controls.txbFile[kInputFile] = first;
  StartInputDigest(engine);
  engine.controls.txbFile[kInputFile] = second;  // changed after the start
  EXPECT_EQ(InputFileMD5(engine, number, text), secondDigest);

  StopInputDigest(engine);
  EXPECT_EQ(engine.inputDigest, nullptr);
  EXPECT_EQ(InputFileMD5(engine, number, text), secondDigest) << "none started: computed now";

  StartInputDigest(engine);
  EXPECT_EQ(engine.inputDigest->Path(), second);
  EXPECT_EQ(InputFileMD5(engine, number, text), secondDigest);
}

}  // namespace
}  // namespace quillary
