// The language table, the selection window's texts, and the shipped stop-word
// files: valid UTF-8, lower-case words that can reach the word table, and a
// combined file that is exactly the union of the six.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "text/Languages.h"

namespace quillary {
namespace {

// The loop runs to kNumStopWordLanguages, so both arrays need at least that many entries or it
// reads past their end. Names and files are paired by index, so a language must hold the same
// position in both.
TEST(Languages, TableHoldsSevenNamedFilesAndRoomForAnEighth) {
  const char* names[] = {"English", "German", "Spanish",          "Portuguese",
                         "Italian", "French", "all six languages"};
  const char* files[] = {"stwds_en.txt",
                         "stwds_de.txt",
                         "stwds_es.txt",
                         "stwds_pt.txt",
                         "stwds_it.txt",
                         "stwds_fr.txt",
                         "stwds_en_de_es_pt_it_fr.txt"};
  for (int i = 0; i < kNumStopWordLanguages; ++i) {
    EXPECT_EQ(LanguageName(i), names[i]);
    EXPECT_EQ(StopWordsFileName(i), files[i]);
  }
  // One index below the range and two above it: all three functions answer with an empty string,
  // so the path does not shrink to the bare directory.
  for (int i : {-1, 7, 8}) {
    EXPECT_EQ(LanguageName(i), "") << i;
    EXPECT_EQ(StopWordsFileName(i), "") << i;
    EXPECT_EQ(StopWordsFilePath("/opt/q", i), "") << i;
  }
  EXPECT_EQ(StopWordsFilePath("/opt/Quillary", 1), "/opt/Quillary/stwds_de.txt");
}

// A plain search in one joined string of codes would accept pieces such as "n_", so those must
// give -1. Letter case counts too: "EN" is no code.
TEST(Languages, IndexOfACodeCountsOnlyWholeCodes) {
  const struct {
    const char* code;
    int index;
  } cases[] = {{"en", 0},
               {"de", 1},
               {"es", 2},
               {"pt", 3},
               {"it", 4},
               {"fr", 5},
               // pieces of the codes string that straddle two codes
               {"n_", -1},
               {"_d", -1},
               {"e_", -1},
               {"s_", -1},
               {"ru", -1},
               {"EN", -1},
               {"", -1},
               {"e", -1},
               {"en_", -1},
               {"en-gb", -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageIndexOfCode(c.code), c.index) << c.code;
    // Index 0 is a valid code, hence the comparison with >= 0 and not a truth test of the index.
    EXPECT_EQ(IsLanguageCode(c.code), c.index >= 0) << c.code;
  }
  EXPECT_EQ(LanguageIndexOfCode(kDefaultLanguageCode), 0);
}

// The last entry starts with a capital, unlike LanguageName(6), so the two spellings must be kept
// apart.
TEST(Languages, SelectionWindowListsSixLanguagesThenAllSix) {
  std::vector<std::string> expected = {"English", "German", "Spanish",          "Portuguese",
                                       "Italian", "French", "All six languages"};
  EXPECT_EQ(LanguageSelectionEntries(), expected);
  // An index of -1 has a caption of its own, with "common words" in place of "stop words".
  EXPECT_EQ(AcceptButtonCaption(-1), "Load common words file for this language");
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(AcceptButtonCaption(i), "Load stop words file for this language") << i;
  EXPECT_EQ(AcceptButtonCaption(6), "Load stop words file for these languages");
  EXPECT_STREQ(kSelectLanguagePrompt, "Ignore stop words in which language?");
}

// ---- The shipped stop-word files.

// Decodes strict UTF-8 into code points; false on any invalid or cut sequence.
bool DecodeUtf8(const std::string& bytes, std::vector<char32_t>& out) {
  for (size_t i = 0; i < bytes.size();) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    // The high bits of the lead byte tell how many bytes follow. A stray continuation byte such as
    // 0x80 fits no pattern and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= bytes.size()) return false;
    // The mask narrows to 0x1F, 0x0F or 0x07 as the sequence grows. For C3 9F the lead byte leaves
    // 3, and (3 << 6) | 0x1F gives 0xDF, the letter ß.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs each length, so overlong forms fail: C0 80 decodes to 0,
    // which is below 0x80.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += extra + 1;
  }
  return true;
}

// The words of a word-list file: lines split at blanks, comment lines and
// comment blocks ("/*" ... "*/") left out.
std::vector<std::u32string> WordsOf(const std::vector<char32_t>& text) {
  std::vector<std::u32string> words;
  std::u32string all(text.begin(), text.end());
  // CRLF turns into two line ends; the empty line between them is skipped like any blank line.
  std::replace(all.begin(), all.end(), U'\r', U'\n');
  bool inBlock = false;
  size_t start = 0;
  // Text that ends in a line break gives one more, empty line at start == size(), where substr is
  // still valid. The next start is size() + 1, which ends the loop.
  while (start <= all.size()) {
    size_t end = std::min(all.find(U'\n', start), all.size());
    std::u32string line = all.substr(start, end - start);
    start = end + 1;
    size_t first = line.find_first_not_of(U" \t"), last = line.find_last_not_of(U" \t");
    if (first == std::u32string::npos) continue;
    line = line.substr(first, last - first + 1);
    bool opens = line.rfind(U"/*", 0) == 0;
    bool closes = line.size() >= 2 && line.compare(line.size() - 2, 2, U"*/") == 0;
    if (inBlock || opens || closes) {
      inBlock = inBlock ? !closes : opens && !closes;
      continue;
    }
    for (size_t p = 0; p < line.size();) {
      size_t q = std::min(line.find_first_of(U" \t", p), line.size());
      // In a run of blanks q equals p, and the check keeps empty words out of the result.
      if (q > p) words.push_back(line.substr(p, q - p));
      p = q + 1;
    }
  }
  return words;
}

bool IsSmallLetterOrHyphen(char32_t c) {
  static const std::u32string kAccented = U"šœÿàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþß";
  return (c >= U'a' && c <= U'z') || c == U'-' || kAccented.find(c) != std::u32string::npos;
}

// The checks are EXPECT because gtest's ASSERT macros need a function returning void. After a
// decoding failure the words before the bad byte are still returned.
std::vector<std::u32string> ReadShippedList(const std::string& fileName) {
  std::string bytes = testing::ReadFileBytes(std::string(QUILLARY_DATA_DIR) + "/" + fileName);
  std::vector<char32_t> text;
  EXPECT_FALSE(bytes.empty()) << fileName;
  EXPECT_TRUE(DecodeUtf8(bytes, text)) << fileName << " is not valid UTF-8";
  // This looks at the raw bytes, so a byte-order mark before the comment block fails too.
  EXPECT_TRUE(bytes.rfind("/*", 0) == 0) << fileName << " should open with its comment block";
  return WordsOf(text);
}

std::string Printable(const std::u32string& word) {
  std::ostringstream out;
  for (char32_t c : word) {
    // Other characters are written as hex code points to keep failure messages plain ASCII: "für"
    // prints as "f<U+fc>r".
    if (c < 0x80)
      out << static_cast<char>(c);
    else
      out << "<U+" << std::hex << static_cast<unsigned>(c) << std::dec << ">";
  }
  return out.str();
}

TEST(StopWordFiles, EachLanguageListHoldsDistinctLowerCaseWordsTheTableCanHold) {
  for (int i = 0; i < kAllLanguagesIndex; ++i) {
    std::string file = StopWordsFileName(i);
    std::vector<std::u32string> words = ReadShippedList(file);
    EXPECT_GE(words.size(), 200u) << file;
    EXPECT_LE(words.size(), 400u) << file;
    std::set<std::u32string> seen;
    for (const auto& w : words) {
      EXPECT_TRUE(seen.insert(w).second) << file << ": " << Printable(w) << " twice";
      // Words of one or two characters never reach the word table.
      EXPECT_GE(w.size(), 3u) << file << ": " << Printable(w);
      // Lengths count code points, not UTF-8 bytes: "für" has 3, though it takes 4 bytes in the
      // file.
      EXPECT_LE(w.size(), 30u) << file << ": " << Printable(w);
      EXPECT_TRUE(std::all_of(w.begin(), w.end(), IsSmallLetterOrHyphen))
          << file << ": " << Printable(w);
    }
  }
}

TEST(StopWordFiles, CombinedListIsTheSortedUnionOfTheSix) {
  // A word found in several languages is kept once, and the set's order is the order the combined
  // file must have.
  std::set<std::u32string> unionOfSix;
  for (int i = 0; i < kAllLanguagesIndex; ++i)
    for (const auto& w : ReadShippedList(StopWordsFileName(i))) unionOfSix.insert(w);
  std::vector<std::u32string> combined = ReadShippedList(StopWordsFileName(kAllLanguagesIndex));
  // Code-point order is the Windows-1252 order for the letters these lists use.
  std::vector<std::u32string> expected(unionOfSix.begin(), unionOfSix.end());
  EXPECT_EQ(combined.size(), expected.size());
  // Comparing vectors also catches a repeated or misplaced word, which comparing two sets would
  // miss.
  EXPECT_TRUE(combined == expected) << "regenerate the combined list from the six";
}

}  // namespace
}  // namespace quillary
