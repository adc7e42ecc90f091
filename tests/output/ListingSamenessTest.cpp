// The streamed listing against a literal, slow reference of the listing rules
// (1-based Mid/InStr/InStrRev string steps, stored lines compared one by one)
// on random small texts, for every context size, both line-break settings,
// frequencies on and off, and with the lines' texts kept or cut again.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "WordTableFixture.h"
#include "output/Listing.h"
#include "run/ShowListing.h"
#include "support/ScriptedUi.h"

namespace quillary {
namespace {

namespace ref {

using Long = long long;

// start is 1-based and must be at least 1. A start past the end gives an empty string, and a
// negative length means everything up to the end.
std::string Mid(const std::string& s, Long start, Long length = -1) {
  if (start > static_cast<Long>(s.size())) return "";
  std::string rest = s.substr(static_cast<size_t>(start - 1));
  return length < 0 ? rest : rest.substr(0, static_cast<size_t>(length));
}
std::string Left(const std::string& s, Long n) {
  return s.substr(0, static_cast<size_t>(std::max<Long>(n, 0)));
}
// Returns a 1-based place, with 0 for "not found", so callers test for 0 before they use the
// result.
Long InStr(Long start, const std::string& s, const std::string& what) {
  if (start > static_cast<Long>(s.size())) return 0;
  size_t at = s.find(what, static_cast<size_t>(start - 1));
  return at == std::string::npos ? 0 : static_cast<Long>(at) + 1;
}
Long InStrRev(const std::string& s, const std::string& what) {
  size_t at = s.rfind(what);
  return at == std::string::npos ? 0 : static_cast<Long>(at) + 1;
}
// Goes on after each match and never searches the text it has put in, so a keyword inside fresh
// marks is not marked again. what must not be empty, or the search would not advance.
std::string Replace(const std::string& s, const std::string& what, const std::string& with) {
  std::string out;
  size_t pos = 0;
  for (size_t at; (at = s.find(what, pos)) != std::string::npos; pos = at + what.size())
    out += s.substr(pos, at - pos) + with;
  return out + s.substr(pos);
}

// Cuts a window of 20 characters per context word around p, moves b left to the line's start, then
// finds the line's end r by counting spaces. Of k only the length matters.
std::string CutLine(const std::string& text, Long p, const std::string& k, int n, bool lineBreaks) {
  std::string s;
  Long b;
  // The two branches place b differently: here on the character before p, below on p itself. With
  // n = 1, p = 21 gives b = 20 in a window starting at 1, and p = 20 also gives b = 20. Searching
  // from b - 2 skips the space before the word in both cases.
  if (p - 20 * n >= 1) {
    s = Mid(text, p - 20 * n, static_cast<Long>(k.size()) + 40 * n);
    b = 20 * n;
  } else {
    // Near the text's start the window is a fixed 40 characters per context word, so what is
    // missing on the left is available on the right.
    s = Mid(text, 1, 40 * n);
    b = p;
  }
  if (!lineBreaks) {
    for (Long at; (at = InStr(1, s, " / ")) > 0;) {
      // Takes out the first space and the slash and keeps the second space: "a / b" becomes "a b".
      // Searching from 1 again also clears runs such as " / / ". Each mark removed before b moves
      // b back by two.
      s = Left(s, at - 1) + Mid(s, at + 2);
      if (at < b) b -= 2;
    }
  }
  // A mark at the very start of the window can bring b down to 0, which Mid does not accept.
  if (b < 1) b = 1;
  // With line breaks shown, the space in front of a "/" does not count, so the mark never uses up
  // a context word.
  auto counts = [&](Long at) { return !(lineBreaks && Mid(s, at + 1, 1) == "/"); };
  int count = 0;
  while (b >= 3) {
    Long at = InStrRev(Left(s, b - 2), " ");
    // With too few spaces b stays at the place last reached, and a token cut off by the window's
    // left edge is dropped.
    if (at == 0) break;
    if (counts(at)) {
      ++count;
      if (count == n) {
        b = at + 1;
        break;
      }
    }
    b = at;
  }
  s = Mid(s, b);
  Long q = 0;
  count = 0;
  // Passes n + 1 counted spaces: those after the n left words and the one after the keyword. With
  // n = 1, "The cat sat on" leaves q behind "cat". A word at the text's start has no left words,
  // so the same count runs over n right words, which gives it twice the right context.
  while (count <= n) {
    Long t = InStr(q + 1, s, " ");
    if (t == 0) break;
    q = t;
    if (counts(q)) ++count;
  }
  Long r = q + 1;
  count = 0;
  for (;;) {
    Long t = InStr(r, s, " ");
    // When the spaces run out, r stays just behind the last one. The line then keeps that space at
    // its end, and a token cut by the window's right edge is left out.
    if (t == 0 || t == 1) break;
    // Here the space after the "/" is the one not counted, so with n = 2 the right side "sat / on
    // the" ends after "on", not after the mark.
    if (!(lineBreaks && t >= 2 && Mid(s, t - 1, 1) == "/")) {
      ++count;
      if (count == n) {
        r = t;
        break;
      }
    }
    r = t + 1;
  }
  return Left(s, r - 1);
}

// Marks the keyword wherever its letters occur, also inside longer words, first as written and
// then with a capital first letter.
std::string Mark(const std::string& k, const std::string& line) {
  std::string s = Replace(line, k, "\xAB" + k + "\xBB");
  std::string c = k;
  c[0] = UpperCase1252(c[0]);
  // A word such as "1984" has no other capital form, and a second pass would put marks inside the
  // marks.
  if (c != k) s = Replace(s, c, "\xAB" + c + "\xBB");
  // Draws a plural "s" into the mark, so that "houses" is marked as a whole for the keyword
  // "house".
  return Replace(s, "\xBBs", "s\xBB");
}

std::string Word(const Engine& e, int32_t i) {
  const WordEntry& w = e.Words[i];
  std::string freq = e.blnShowFrequencies ? " " + std::to_string(w.lngFrequency) : "";
  if (e.intContextSize == 0) return w.strWord + freq + "\r\n";
  std::string out = "\r\n[" + w.strWord + freq + "]\r\n";
  std::vector<std::string> lines;
  std::vector<long long> repeats;
  for (int32_t p : w.positions) {
    // Lines are compared before they are marked, and they keep the order of their first
    // occurrence.
    std::string s = CutLine(e.strLine1, p, w.strWord, e.intContextSize, e.blnShowLineBreaks);
    size_t j = 0;
    while (j < lines.size() && lines[j] != s) ++j;
    if (j == lines.size()) {
      lines.push_back(s);
      repeats.push_back(1);
    } else {
      ++repeats[j];
    }
  }
  for (size_t j = 0; j < lines.size(); ++j) {
    // Without frequencies equal lines are still merged; only the count is left off. It is added
    // after marking, so its own text never gets marks.
    std::string count =
        e.blnShowFrequencies && repeats[j] > 1 ? " (x" + std::to_string(repeats[j]) + ")" : "";
    out += "... " + Mark(w.strWord, lines[j]) + count + "\r\n";
  }
  return out;
}

std::string Listing(const Engine& e) {
  std::string out;
  for (int32_t i = 1; i <= e.lngNumWords; ++i)
    if (e.Words[i].blnIncluded) out += Word(e, i);
  // Each heading begins with a blank line, and this removes the one at the top. The unsigned
  // comparison keeps accented letters, which would be negative as signed characters.
  size_t start = 0;
  while (start < out.size() && static_cast<unsigned char>(out[start]) <= 32) ++start;
  return out.substr(start);
}

}  // namespace ref

// A random text of words, repeated phrases, long tokens, marks and odd pieces.
std::string RandomText(std::mt19937& rng) {
  // Pieces listed several times are drawn more often, which gives more line breaks and more merged
  // lines. Some hold others ("abcabc", "houses"), and the two longest exceed 20 characters, so
  // window edges fall inside tokens.
  static const std::vector<std::string> kPieces = {"the",
                                                   "then",
                                                   "The",
                                                   "house",
                                                   "houses",
                                                   "House",
                                                   "old",
                                                   "dog",
                                                   "Dog",
                                                   "x12",
                                                   "1984",
                                                   "red",
                                                   "car",
                                                   "(x",
                                                   "-",
                                                   "/",
                                                   "/",
                                                   "/",
                                                   "\xE9lan",
                                                   "\xC9lan",
                                                   "abc",
                                                   "abcabc",
                                                   "the old house",
                                                   "the old house",
                                                   "aaaaaaaaaaaaaaaaaaaaaaaaa",
                                                   "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"};
  std::uniform_int_distribution<int> length(1, 45);
  std::uniform_int_distribution<size_t> pick(0, kPieces.size() - 1);
  std::string text;
  for (int n = length(rng); n > 0; --n) text += (text.empty() ? "" : " ") + kPieces[pick(rng)];
  return text;
}

// Some words get positions one character to the right, as when the scanner
// has cut a plural "s" or a hyphen off a token.
void ShiftSomePositions(Engine& e, std::mt19937& rng) {
  // One draw decides for all positions of a word, so they shift together, and the bound keeps each
  // of them within the text.
  std::bernoulli_distribution shift(0.2);
  for (int32_t i = 1; i <= e.lngNumWords; ++i)
    if (shift(rng))
      for (int32_t& p : e.Words[i].positions)
        if (p < static_cast<int32_t>(e.strLine1.size())) ++p;
}

// Every position of the text, also on a line-break mark, on a space or
// past the end, and marks in runs (" / / ").
TEST(ListingSamenessTest, ContextLineEqualsTheReferenceAtEveryPosition) {
  std::mt19937 rng(7);
  // One scratch object serves all calls, so anything left over from an earlier cut would show up
  // as a difference.
  CutScratch scratch;
  for (int round = 0; round < 60; ++round) {
    std::string text = " " + RandomText(rng) + " ";
    for (size_t p = 1; p <= text.size() + 1; ++p) {
      for (int n = 1; n <= 9; ++n) {
        for (bool lineBreaks : {false, true}) {
          for (size_t length : {size_t{1}, size_t{3}}) {
            // The 20 is the window width per context word that the reference has built in. The
            // keyword can be a run of "x" because the cut uses only its length.
            std::string line(
                CutContextLine(text, static_cast<int64_t>(p), length, n, 20, lineBreaks, scratch));
            ASSERT_EQ(line, ref::CutLine(text, static_cast<ref::Long>(p), std::string(length, 'x'),
                                         n, lineBreaks))
                << "text: [" << text << "] position " << p << " context " << n << " line breaks "
                << lineBreaks;
          }
        }
      }
    }
  }
}

TEST(ListingSamenessTest, StreamedListingEqualsTheReference) {
  std::mt19937 rng(20240309);
  testing::ScriptedUi ui;
  Engine e(ui);
  e.intYieldInterval = 1;
  e.lngTextboxCapacity = int64_t{1} << 30;  // the whole listing stays in the head
  for (int round = 0; round < 150; ++round) {
    testing::LoadText(e, RandomText(rng));
    if (e.lngNumWordsIncluded == 0) continue;  // nothing is listed then
    ShiftSomePositions(e, rng);
    // Also with lines kept only by position and cut again when needed.
    const int64_t budgets[] = {int64_t{32} << 20, 0, 60};
    // The budget changes from round to round, and the listing has to come out the same under all
    // three.
    e.lngContextLineBudget = budgets[round % 3];
    for (int n = 0; n <= 9; ++n) {
      for (int lineBreaks = 0; lineBreaks <= 1; ++lineBreaks) {
        for (int frequencies = 0; frequencies <= 1; ++frequencies) {
          e.controls.cboContextSize = n;
          e.controls.chkShowLineBreaks = lineBreaks;
          e.controls.chkFrequencies = frequencies;
          ListWords(e);
          const std::string& ours = e.listing->Head();
          // The reference reads the engine's own settings, while the loop sets only the controls.
          // It must therefore run after ListWords, which carries the controls over.
          const std::string expected = ref::Listing(e);
          if (ours == expected) continue;
          size_t at = 0;
          while (at < ours.size() && at < expected.size() && ours[at] == expected[at]) ++at;
          // Shows up to 80 characters before the first difference. The start lies within both
          // strings, so neither substr can throw.
          size_t from = at < 80 ? 0 : at - 80;
          FAIL() << "text: [" << e.strLine1 << "] context " << n << " line breaks " << lineBreaks
                 << " frequencies " << frequencies << " budget " << e.lngContextLineBudget
                 << "\nours:     ..." << ours.substr(from, 160) << "\nexpected: ..."
                 << expected.substr(from, 160);
        }
      }
    }
  }
}

}  // namespace
}  // namespace quillary
