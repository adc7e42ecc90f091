// Texts near and past 2^31 characters, end to end: a word at the end of a
// text just under the limit is listed with its own context, and a longer
// text is refused before anything is written. Each run needs about 6 GB of
// memory and a minute: the tests run only when QUILLARY_LARGE_TEXT_TESTS=1.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::CliRun;
using testing::ReadFileBytes;
using testing::RunCliIn;
using testing::TempDir;

constexpr int64_t kMiB = int64_t{1} << 20;
constexpr int64_t kTwoGiB = int64_t{1} << 31;

bool LargeTestsWanted() {
  const char* wanted = std::getenv("QUILLARY_LARGE_TEXT_TESTS");
  return wanted != nullptr && std::string(wanted) == "1";
}

// A text of about size bytes: a first line, then lines of 1,000 characters
// of long words (few occurrences for their length), then a last line.
bool WriteLargeText(const std::string& path, int64_t size) {
  const std::string first = "zebrafinch in the beginning\n";
  const std::string last = "the zebrafinch sings at the end\n";
  std::string line;
  const char* words[] = {"candlestick", "marketplace", "thunderbolt", "shipwrecked"};
  for (int k = 0; line.size() < 988; ++k) line += std::string(words[k % 4]) + " ";
  line.resize(999, 'x');
  line += '\n';
  std::string block;
  while (block.size() < static_cast<size_t>(kMiB)) block += line;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = std::fwrite(first.data(), 1, first.size(), out) == first.size();
  for (int64_t written = 0; ok && written < size; written += static_cast<int64_t>(block.size()))
    ok = std::fwrite(block.data(), 1, block.size(), out) == block.size();
  ok = ok && std::fwrite(last.data(), 1, last.size(), out) == last.size();
  return std::fclose(out) == 0 && ok;
}

class LargeText : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!LargeTestsWanted()) GTEST_SKIP() << "set QUILLARY_LARGE_TEXT_TESTS=1 to run";
  }
  TempDir dir;
};

TEST_F(LargeText, AWordNearTheLimitIsListedWithItsOwnContext) {
  ASSERT_TRUE(WriteLargeText(dir.File("large.txt"), kTwoGiB - 128 * kMiB));
  const CliRun cli =
      RunCliIn(dir, "-q --stop-words none --search zebrafinch -o found.txt large.txt");
  ASSERT_EQ(cli.exitCode, 0) << cli.err;
  const std::string found = ReadFileBytes(dir.File("found.txt"));
  EXPECT_NE(found.find("\xABzebrafinch\xBB in the beginning"), std::string::npos) << found;
  EXPECT_NE(found.find("the \xABzebrafinch\xBB sings at the end"), std::string::npos) << found;
}

TEST_F(LargeText, ATextPastTheLimitIsRefusedBeforeAnythingIsWritten) {
  ASSERT_TRUE(WriteLargeText(dir.File("large.txt"), kTwoGiB + 64 * kMiB));
  const CliRun cli =
      RunCliIn(dir, "-q --stop-words none --search zebrafinch -o found.txt large.txt");
  EXPECT_EQ(cli.exitCode, 1);
  EXPECT_NE(cli.err.find("File too large: This file is too large: its prepared text holds more "
                         "than 2,147,483,646 characters."),
            std::string::npos)
      << cli.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("found.txt")));
}

}  // namespace
}  // namespace quillary
