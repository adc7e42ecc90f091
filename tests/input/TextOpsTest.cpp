// The shared string operations: the cases of the reader, and proof on random
// bytes that the one-pass forms give what the literal replacement rules give.
#include <gtest/gtest.h>

#include <random>

#include "input/TextOps.h"

namespace quillary {
namespace {

// ---- Literal reference forms, written as the rules read: slow on purpose.

// Left-to-right, non-overlapping replacement of every occurrence.
std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to) {
  std::string r;
  size_t p = 0;
  for (;;) {
    size_t q = s.find(from, p);
    if (q == std::string::npos) return r + s.substr(p);
    r += s.substr(p, q - p) + to;
    p = q + from.size();
  }
}

std::string Byte(int b) {
  return std::string(1, static_cast<char>(b));
}

// Search the lead byte from position 1, replace every pair of the kind found,
// continue the search one position after the one found.
std::string ReferenceLeadPass(std::string s, int lead, bool isC2) {
  size_t i = s.find(Byte(lead));
  while (i != std::string::npos && i + 1 < s.size()) {
    int b = static_cast<unsigned char>(s[i + 1]);
    if (isC2 && b >= 0x80 && b <= 0x9F) s = ReplaceAll(s, Byte(lead) + Byte(b), "");
    if (isC2 && b >= 0xA0 && b <= 0xBF) s = ReplaceAll(s, Byte(lead) + Byte(b), Byte(b));
    if (!isC2 && b >= 0x80 && b <= 0xBF) s = ReplaceAll(s, Byte(lead) + Byte(b), Byte(b + 0x40));
    i = s.find(Byte(lead), i + 1);
  }
  return s;
}

std::string ReferenceDecode(std::string s) {
  s = ReferenceLeadPass(s, 0xC2, true);
  s = ReferenceLeadPass(s, 0xC3, false);
  return ReplaceAll(s, "\xC4\x8D", "c");
}

// Every listed E2 80 t replaced by the table, then every other E2 80 xx removed.
std::string ReferencePunctuation(std::string s) {
  const std::pair<int, const char*> table[] = {
      {0x90, "-"},  {0x91, "-"},   {0x92, "-"},    {0x93, "-"},  {0x94, " -- "},
      {0x95, "--"}, {0x96, "|"},   {0x97, "\x89"}, {0x98, "'"},  {0x99, "'"},
      {0x9A, "'"},  {0x9B, "'"},   {0x9C, "\""},   {0x9D, "\""}, {0x9E, "\""},
      {0x9F, "\""}, {0xA2, " . "}, {0xA6, "..."},  {0xB9, "<"},  {0xBA, ">"}};
  for (const auto& [t, replacement] : table) s = ReplaceAll(s, "\xE2\x80" + Byte(t), replacement);
  for (size_t p = s.find("\xE2\x80"); p != std::string::npos; p = s.find("\xE2\x80", p))
    s.erase(p, 3);
  return s;
}

bool Blank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

std::string ReferenceCompact(std::string s, bool trimFirst) {
  if (s.find(' ') == std::string::npos) return s;
  if (trimFirst) {
    while (!s.empty() && (Blank(s.front()) || Blank(s.back()))) {
      if (Blank(s.front()))
        s.erase(0, 1);
      else
        s.pop_back();
    }
  }
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (static_cast<unsigned char>(c) < 32 && c != 0) continue;
    r += c;
    if (c == ' ')
      while (i + 1 < s.size() && Blank(s[i + 1]) && s[i + 1] != 0) ++i;
  }
  return r;
}

std::string RandomBytes(std::mt19937& rng, const std::string& alphabet, size_t maxLength) {
  std::uniform_int_distribution<size_t> length(0, maxLength), pick(0, alphabet.size() - 1);
  std::string s(length(rng), ' ');
  for (char& c : s) c = alphabet[pick(rng)];
  return s;
}

// Rich in the lead and continuation bytes the rules look at.
const std::string kRichAlphabet =
    "\xC2\xC3\xC4\xE2\x80\x8D\xA0 -\x83\x94\x99\xA9\xAF\x9F\xBF"
    "a\t\x01";

// Mostly well-formed sequences, so the one-pass route is taken often.
std::string RandomTokens(std::mt19937& rng, size_t maxTokens) {
  static const char* tokens[] = {"a",
                                 "Z ",
                                 " ",
                                 "\xC2\xA0",
                                 "\xC2\xA9",
                                 "\xC2\x85",
                                 "\xC3\xA9",
                                 "\xC3\x83",
                                 "\xC3\x80",
                                 "\xC4\x8D",
                                 "\xE2\x80\x94",
                                 "\xE2\x80\x99",
                                 "\xE2\x80\xAF",
                                 "\xE2\x82\xAC",
                                 "-",
                                 "\xC2",
                                 "\xC3",
                                 "\x80",
                                 "\xE2\x80"};
  std::uniform_int_distribution<size_t> count(0, maxTokens), pick(0, std::size(tokens) - 1);
  std::string s;
  for (size_t n = count(rng); n > 0; --n) s += tokens[pick(rng)];
  return s;
}

TEST(DecodeUtf8Latin1, RepairsTheLatinOneRange) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", "caf\xE9"},  // e acute
      {"\xC2\xA0", "\xA0"},        // no-break space stays a byte, not a blank
      {"a\xC2\x85"
       "b",
       "ab"},                            // C1 controls are deleted
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},  // the euro sign is left as its bytes
      {"\xC2"
       "A\xC3(",
       "\xC2"
       "A\xC3("},  // leads before other bytes stay
      {"\xC4\x8D"
       "a\xC4\x8D",
       "cac"},             // c caron
      {"x\xC2", "x\xC2"},  // a lead at the very end
      // A deletion forms a pair that a later occurrence's replacement catches.
      {"\xC2\xC2\x80\xA9 \xC2\xA9", "\xA9 \xA9"},
      // C3 83 gives C3, which the later e acute's replacement then takes with A9.
      {"\xC3\x83\xA9 \xC3\xA9", "\xE9 \xE9"},
      {"\xC3\x83\xA9", "\xC3\xA9"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8Latin1(c.in), c.out) << c.in;
}

TEST(DecodeUtf8Latin1, EqualsTheReplacementPassesOnRandomBytes) {
  std::mt19937 rng(12345);
  int onePassC2 = 0, onePassC3 = 0;
  for (int n = 0; n < 40000; ++n) {
    std::string s = n % 2 ? RandomBytes(rng, kRichAlphabet, 24) : RandomTokens(rng, 12);
    ASSERT_EQ(DecodeUtf8Latin1(s), ReferenceDecode(s)) << ::testing::PrintToString(s);
    // The one-pass forms must agree wherever the detector lets them run.
    std::string fast = s, slow = s;
    if (!detail::C2PassHasInteractions(s)) {
      ++onePassC2;
      detail::C2PassOnePass(fast);
      detail::C2PassByReplacement(slow);
      ASSERT_EQ(fast, slow) << ::testing::PrintToString(s);
    }
    std::string afterC2 = ReferenceLeadPass(s, 0xC2, true);
    if (!detail::C3PassHasInteractions(afterC2)) {
      ++onePassC3;
      fast = slow = afterC2;
      detail::C3PassOnePass(fast);
      detail::C3PassByReplacement(slow);
      ASSERT_EQ(fast, slow) << ::testing::PrintToString(afterC2);
    }
  }
  EXPECT_GT(onePassC2, 10000);  // the proof covered the common route
  EXPECT_GT(onePassC3, 10000);
}

TEST(ReplaceUtf8Punctuation, ReplacesListedAndRemovesEveryOtherSequence) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"it\xE2\x80\x99s", "it's"},
      {"a\xE2\x80\x94"
       "b",
       "a -- b"},
      {"\xE2\x80\x9Cq\xE2\x80\x9D", "\"q\""},
      {"\xE2\x80\x97", "\x89"},
      {"\xE2\x80\xA2\xE2\x80\xA6\xE2\x80\xB9\xE2\x80\xBA", " . ...<>"},
      {"\xE2\x80\x95|\xE2\x80\x96", "--||"},
      // The first sequence is an unlisted one: it goes, and the rest is still treated.
      {"a\xE2\x80\xAF"
       "b\xE2\x80\x99"
       "c\xE2\x80\xAF"
       "d",
       "ab'cd"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"end\xE2\x80", "end"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceUtf8Punctuation(c.in), c.out) << c.in;
}

TEST(ReplaceUtf8Punctuation, EqualsTheLiteralRulesOnRandomBytes) {
  std::mt19937 rng(777);
  for (int n = 0; n < 40000; ++n) {
    std::string s = n % 2 ? RandomBytes(rng, kRichAlphabet, 24) : RandomTokens(rng, 12);
    ASSERT_EQ(ReplaceUtf8Punctuation(s), ReferencePunctuation(s)) << ::testing::PrintToString(s);
    std::string appended = "x";
    AppendUtf8PunctuationReplaced(appended, s);
    ASSERT_EQ(appended, "x" + ReferencePunctuation(s));
  }
}

TEST(CompactSpaces, EqualsTheLiteralRulesOnRandomBytes) {
  std::mt19937 rng(99);
  const std::string alphabet = std::string("ab  \t\r\n\x01\x1F\xA0-") + std::string(1, '\0');
  for (int n = 0; n < 20000; ++n) {
    std::string s = RandomBytes(rng, alphabet, 20);
    for (bool trim : {false, true})
      ASSERT_EQ(CompactSpaces(s, 0, trim), ReferenceCompact(s, trim))
          << ::testing::PrintToString(s);
  }
  // Long stretches of words and single spaces, which are compacted 16 bytes
  // at a time, with now and then something to drop.
  const std::vector<std::string> pieces = {
      "abc", "defgh", "\xE9t\xE9",          " ",   " ", " ", " ", "  ",
      " \t", "\x01",  std::string(1, '\0'), "\r\n"};
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1), rare(0, 11);
  for (int n = 0; n < 20000; ++n) {
    std::string s;
    while (s.size() < 120) s += rare(rng) == 0 ? pieces[pick(rng)] : pieces[pick(rng) % 4];
    for (bool trim : {false, true})
      ASSERT_EQ(CompactSpaces(s, 0, trim), ReferenceCompact(s, trim))
          << ::testing::PrintToString(s);
  }
}

TEST(CompactSpaces, KeepsNulAndTextsWithoutSpaces) {
  EXPECT_EQ(CompactSpaces(" a \t\r\n b  ", 0, true), "a b");
  EXPECT_EQ(CompactSpaces(std::string("a \0\t b", 6), 0, false),
            std::string("a \0 b", 5));  // NUL interrupts the blanks
  EXPECT_EQ(CompactSpaces("\ta\x01"
                          "b\n",
                          0, true),
            "\ta\x01"
            "b\n");                                                  // no space: unchanged
  EXPECT_EQ(CompactSpaces("a\xA0\xA0 b", 0, false), "a\xA0\xA0 b");  // A0 is no blank
}

TEST(TrimBlanks, RemovesControlsAndSpacesAtBothEnds) {
  std::string s =
      " \t\x01"
      "a b\r\n ";
  TrimBlanks(s);
  EXPECT_EQ(s, "a b");
  s = " \t ";
  TrimBlanks(s);
  EXPECT_EQ(s, "");
  s = "\xA0x\xA0";
  TrimBlanks(s);
  EXPECT_EQ(s, "\xA0x\xA0");
}

TEST(LowerCaseAccented, LowersAsciiAndTheAccentedCapitals) {
  EXPECT_EQ(LowerCaseAccented("ABC xyz 123"), "abc xyz 123");
  EXPECT_EQ(LowerCaseAccented("\x8A\x8C\x8E\x9F"), "\x9A\x9C\x9E\xFF");
  EXPECT_EQ(LowerCaseAccented("\xC0\xC9\xD6\xD7\xD8\xDE\xDF"), "\xE0\xE9\xF6\xD7\xF8\xFE\xDF");
  for (int c = 0; c < 256; ++c) {
    bool changes =
        LowerCaseAccented(std::string(1, static_cast<char>(c)))[0] != static_cast<char>(c);
    EXPECT_EQ(changes && c >= 0x80, IsUpperCaseAccented(static_cast<unsigned char>(c))) << c;
  }
}

TEST(GetExtension, TakesTheTextAfterTheLastDotOfTheName) {
  EXPECT_EQ(GetExtension("/home/u/Book.TXT", true), "txt");
  EXPECT_EQ(GetExtension("/home/u/Book.TXT", false), "TXT");
  EXPECT_EQ(GetExtension("/home/u.v/README", true), "");
  EXPECT_EQ(GetExtension("a.tar.gz", false), "gz");
  EXPECT_EQ(GetExtension("name.", false), "");
  EXPECT_EQ(GetExtension("", false), "");
}

}  // namespace
}  // namespace quillary
