// Whole runs on inputs nobody meant as documents: binary bytes, UTF-16
// without a byte-order mark, one line of 20 MB, ten million one-letter words,
// HTML nested 100,000 deep or cut off inside tags and entities. Each run ends
// normally with the result its text gives; none crashes or takes the time a
// quadratic step would (a hang here fails by the test time-out).
#include <gtest/gtest.h>

#include <random>

#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::RunHarness;
using testing::TempDir;

class HostileInput : public ::testing::Test {
 protected:
  // A create-mode run of the bytes saved under name; the listing shown.
  std::string Listing(const std::string& name, const std::string& bytes) {
    run.Create(dir.Write(name, bytes), dir.File("out.xqv.conc.txt"));
    // The run reached its end steps.
    EXPECT_TRUE(!run.ui.enableControlsCalls.empty() && run.ui.enableControlsCalls.back());
    return run.ui.output;
  }
  TempDir dir;
  RunHarness run;
};

TEST_F(HostileInput, BinaryBytesGiveAListingOrNoResult) {
  std::mt19937 random(7);
  std::string bytes(1 << 20, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  run.ui.defaultAnswer = MsgAnswer::No;  // "UTF-8 or ANSI file?": ANSI
  std::string shown = Listing("noise.txt", bytes);
  EXPECT_FALSE(run.HasTitle("Fatal error"));
  if (!shown.empty()) {
    EXPECT_TRUE(run.engine.blnConcordanceFileWritten);
  }
}

TEST_F(HostileInput, Utf16WithoutAByteOrderMarkIsReadAsBytes) {
  for (bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
      for (char c : std::string("The keeper of the light.\r\n")) {
        if (bigEndian) bytes += '\0';
        bytes += c;
        if (!bigEndian) bytes += '\0';
      }
    // Every letter stands alone between NULs: no word of three letters.
    EXPECT_EQ(Listing("wide.txt", bytes), "");
    EXPECT_EQ(run.engine.lngNumWords, 0);
  }
}

TEST_F(HostileInput, ALineOfTwentyMegabytesWithoutALineEnd) {
  std::string line;
  line.reserve(20 << 20);
  while (line.size() < (20 << 20)) line += "lorem ipsum dolor amet ";
  std::string shown = Listing("long.txt", line);
  EXPECT_EQ(run.engine.lngNumWords, 4);
  // Every context but those at the two ends is the same line, counted.
  const size_t groups = line.size() / 23;
  EXPECT_NE(shown.find("[amet " + std::to_string(groups) + "]"), std::string::npos)
      << shown.substr(0, 80);
  EXPECT_NE(shown.find("(x" + std::to_string(groups - 3) + ")"), std::string::npos);
}

TEST_F(HostileInput, OneTokenOfTwentyMegabytes) {
  // Longer than any word: skipped, the word after it is listed.
  std::string shown = Listing("token.txt", std::string(20 << 20, 'x') + " cat\r\n");
  EXPECT_EQ(run.engine.lngNumWords, 1);
  EXPECT_EQ(shown.find("[cat 1]"), 0u) << shown.substr(0, 40);
}

TEST_F(HostileInput, TenMillionOneLetterWords) {
  std::string words;
  words.reserve(20 << 20);
  for (int i = 0; i < 10000000; ++i) words += static_cast<char>('a' + i % 26), words += ' ';
  EXPECT_EQ(Listing("letters.txt", words + "\r\n"), "");
  EXPECT_EQ(run.engine.lngNumWords, 0);
}

std::string NestedLists(int depth) {
  std::string html = "<!DOCTYPE html><html><head><title>t</title></head><body><p>before</p>";
  for (int i = 0; i < depth; ++i) html += "<ul><li>item ";
  for (int i = 0; i < depth; ++i) html += "</li></ul>";
  return html + "<p>after</p></body></html>\r\n";
}

TEST_F(HostileInput, HtmlListsNestedAHundredThousandDeep) {
  std::string html = NestedLists(100000);
  std::string kept = Listing("nested.htm", html);
  EXPECT_NE(kept.find("[item 100000]"), std::string::npos) << kept.substr(0, 80);

  run.engine.controls.chkIgnoreLists = 1;
  run.engine.blnWordsGot = false;
  std::string skipped = Listing("nested.htm", html);
  EXPECT_EQ(skipped.find("[item"), std::string::npos);
  EXPECT_NE(skipped.find("[after"), std::string::npos);
  EXPECT_NE(skipped.find("[before"), std::string::npos);
}

TEST_F(HostileInput, HtmlCutOffInsideTagsCommentsScriptsAndEntities) {
  const std::string head = "<!DOCTYPE html><html><head></head><body>keeper ";
  const std::string megabyte(1 << 20, 'z');
  struct Case {
    const char* what;
    std::string tail;
  };
  std::string entities;
  for (int i = 0; i < 200000; ++i) entities += "&amp &#8212 &#";
  const Case cases[] = {
      {"a tag never closed", "<b class=\"" + megabyte},
      {"a lone less-than sign", "a < b " + megabyte},
      {"a script never closed", "<script>" + megabyte},
      {"a style never closed", "<STYLE>" + megabyte},
      {"a list never closed", "<ul><li>" + megabyte},
      {"entities never closed", entities},
      {"many tags",
       [] {
         std::string t;
         for (int i = 0; i < 300000; ++i) t += "<i>";
         return t;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run.engine.blnWordsGot = false;
    for (int ignoreLists : {0, 1}) {
      run.engine.controls.chkIgnoreLists = ignoreLists;
      std::string shown = Listing("cut.htm", head + c.tail);
      EXPECT_NE(shown.find("[keeper 1]"), std::string::npos) << shown.substr(0, 60);
    }
  }
}

}  // namespace
}  // namespace quillary
