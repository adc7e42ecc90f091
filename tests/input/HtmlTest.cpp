// HTML preparation: the head, tags, skipped elements and lists, entities;
// the one-pass scanners proved against literal character-by-character forms.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "input/Html.h"
#include "support/ScriptedUi.h"

namespace quillary {
namespace {

// ---- Literal reference forms, one character at a time as the rules read.

std::string Lower(std::string s) {
  // Only A to Z are shifted by 32, so bytes above 127 pass through unchanged and the result does
  // not depend on the locale.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

// Walks the text once with two flags: inText lets characters through, and skipping swallows
// everything up to a matching end tag. With lists set, ul and ol elements are swallowed too, and
// mark leaves " // " where such a stretch ended. The strippers under test must return exactly this
// string.
std::string ReferenceStrip(const std::string& t, bool lists, bool mark) {
  // Looks ahead in lower case. The bounds test comes first because substr throws for a start
  // beyond the end; near the end the result is merely shorter and so matches no longer name.
  auto next = [&](size_t i, size_t n) { return i < t.size() ? Lower(t.substr(i, n)) : ""; };
  // Starting outside text drops everything before the first ">", so "dropped<p>kept</p>" gives "
  // kept ".
  bool inText = false, skipping = false;
  std::string tag, r;
  int ul = 0, ol = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == '<') {
      // Only the beginning of the name is compared, so attributes may follow. The test also runs
      // while skipping, so an inner start tag replaces tag and its end tag can then finish the
      // skip.
      if (next(i + 1, 6) == "script" || next(i + 1, 8) == "noscript" || next(i + 1, 5) == "style") {
        tag = next(i + 1, 6) == "script"     ? "script"
              : next(i + 1, 8) == "noscript" ? "noscript"
                                             : "style";
        skipping = true;
        inText = false;
      } else if (lists && next(i + 1, 2) == "ul") {
        // inText is left alone here, unlike for scripts and styles. The depth counter is what lets
        // an inner list close without ending the skip.
        ++ul, tag = "ul", skipping = true;
      } else if (lists && next(i + 1, 2) == "ol") {
        ++ol, tag = "ol", skipping = true;
      }
    }
    if (skipping) {
      if (c != '<') continue;
      // With lists set, a list end tag is looked at before the remembered tag. The two kinds count
      // separately, and a closing tag acts on its own counter whichever list opened the skip.
      int* depth = !lists                    ? nullptr
                   : next(i + 1, 3) == "/ul" ? &ul
                   : next(i + 1, 3) == "/ol" ? &ol
                                             : nullptr;
      if (depth) {
        // For two nested ul lists the counter goes 1, 2, 1, 0 and only the last step ends the
        // skip. An end tag whose counter is already 0 takes it to -1; it is set back to 0 and the
        // skip ends as well.
        if (--*depth > 0) continue;
        *depth = 0;
        skipping = false;
        if (mark) r += " // ";
        i += 3;  // the loop's step lands on the ">"
      } else if (next(i + 1, 1 + tag.size()) == "/" + tag) {
        skipping = false;
        inText = false;
        // Moves to the last letter of the name, so the loop's step reaches the character after it.
        // For "</script>" that is 7 places, and the ">" then turns text on and adds a space.
        i += 1 + tag.size();
      }
      continue;
    }
    if (c == '>') {
      inText = true;
      // Each tag end outside a skipped stretch leaves one space, so words on both sides of a tag
      // stay apart and adjacent tags leave several spaces.
      r += ' ';
    } else if (c == '<') {
      // A "<" hides what follows even when no tag name comes after it, until the next ">" is met.
      inText = false;
    } else if (inText) {
      r += c;
    }
  }
  return r;
}

// Maps each entity, with its "&" and ";", to the single byte that replaces it. Lookup is
// case-sensitive, which keeps "&Eacute;" and "&eacute;" apart. Not all values are Latin-1: the
// non-breaking space becomes a plain space, and "&#8212;" becomes 0x97, the em dash of
// Windows-1252.
const std::map<std::string, int>& ExpectedEntities() {
  static const std::map<std::string, int> table = {{"&copy;", 0xA9},
                                                   {"&amp;", '&'},
                                                   {"&nbsp;", ' '},
                                                   {"&#160;", ' '},
                                                   {"&#8212;", 0x97},
                                                   {"&quot;", '"'},
                                                   // Latin-1 code points as HTML defines them.
                                                   {"&AElig;", 0xC6},
                                                   {"&Aacute;", 0xC1},
                                                   {"&Acirc;", 0xC2},
                                                   {"&Agrave;", 0xC0},
                                                   {"&Aring;", 0xC5},
                                                   {"&Atilde;", 0xC3},
                                                   {"&Auml;", 0xC4},
                                                   {"&Ccedil;", 0xC7},
                                                   {"&ETH;", 0xD0},
                                                   {"&Eacute;", 0xC9},
                                                   {"&Ecirc;", 0xCA},
                                                   {"&Egrave;", 0xC8},
                                                   {"&Euml;", 0xCB},
                                                   {"&Iacute;", 0xCD},
                                                   {"&Icirc;", 0xCE},
                                                   {"&Igrave;", 0xCC},
                                                   {"&Iuml;", 0xCF},
                                                   {"&Ntilde;", 0xD1},
                                                   {"&Oacute;", 0xD3},
                                                   {"&Ocirc;", 0xD4},
                                                   {"&Ograve;", 0xD2},
                                                   {"&Oslash;", 0xD8},
                                                   {"&Otilde;", 0xD5},
                                                   {"&Ouml;", 0xD6},
                                                   {"&THORN;", 0xDE},
                                                   {"&Uacute;", 0xDA},
                                                   {"&Ucirc;", 0xDB},
                                                   {"&Ugrave;", 0xD9},
                                                   {"&Uuml;", 0xDC},
                                                   {"&Yacute;", 0xDD},
                                                   {"&aacute;", 0xE1},
                                                   {"&acirc;", 0xE2},
                                                   {"&aelig;", 0xE6},
                                                   {"&agrave;", 0xE0},
                                                   {"&aring;", 0xE5},
                                                   {"&atilde;", 0xE3},
                                                   {"&auml;", 0xE4},
                                                   {"&ccedil;", 0xE7},
                                                   {"&eacute;", 0xE9},
                                                   {"&ecirc;", 0xEA},
                                                   {"&egrave;", 0xE8},
                                                   {"&eth;", 0xF0},
                                                   {"&euml;", 0xEB},
                                                   {"&iacute;", 0xED},
                                                   {"&icirc;", 0xEE},
                                                   {"&igrave;", 0xEC},
                                                   {"&iuml;", 0xEF},
                                                   {"&ntilde;", 0xF1},
                                                   {"&oacute;", 0xF3},
                                                   {"&ocirc;", 0xF4},
                                                   {"&ograve;", 0xF2},
                                                   {"&oslash;", 0xF8},
                                                   {"&otilde;", 0xF5},
                                                   {"&ouml;", 0xF6},
                                                   {"&szlig;", 0xDF},
                                                   {"&thorn;", 0xFE},
                                                   {"&uacute;", 0xFA},
                                                   {"&ucirc;", 0xFB},
                                                   {"&ugrave;", 0xF9},
                                                   {"&uuml;", 0xFC},
                                                   {"&yacute;", 0xFD},
                                                   {"&yuml;", 0xFF}};
  return table;
}

// Takes the stretch from an "&" to the first ";" after it as one candidate and looks it up whole.
// Without a further "&" or ";" no candidate can be completed, so the text is returned as it
// stands.
std::string ReferenceDecode(std::string s) {
  size_t pos = 0;
  for (;;) {
    size_t a = s.find('&', pos);
    if (a == std::string::npos) return s;
    size_t b = s.find(';', a + 1);
    if (b == std::string::npos) return s;
    auto hit = ExpectedEntities().find(s.substr(a, b - a + 1));
    if (hit == ExpectedEntities().end()) {
      // Resuming after the ";" passes over any "&" inside the failed candidate. In "a & b &amp;"
      // the candidate is "& b &amp;", so the real entity at its end stays undecoded.
      pos = b + 1;
      continue;
    }
    s.replace(a, b - a + 1, 1, static_cast<char>(hit->second));
    // Continuing behind the inserted byte keeps a decoded "&" from starting a new entity:
    // "&amp;amp;" ends as "&amp;".
    pos = a + 1;
  }
}

// Joins up to 30 tokens, none at all included. Because "<", "/" and bare names are tokens of their
// own, tags also arise across token borders, next to unclosed, unmatched and mixed-case ones.
std::string RandomMarkup(std::mt19937& rng) {
  static const char* tokens[] = {"<",        ">",     "</",    "/",        "script",    "SCRIPT",
                                 "noscript", "style", "Style", "ul",       "UL",        "ol",
                                 "li",       "p",     " ",     "x",        "Word",      "<ul>",
                                 "</ul>",    "<ol>",  "</OL>", "<script>", "</script>", "&"};
  std::uniform_int_distribution<size_t> count(0, 30), pick(0, std::size(tokens) - 1);
  std::string s;
  for (size_t n = count(rng); n > 0; --n) s += tokens[pick(rng)];
  return s;
}

// Mixes whole entities with halves such as "&Eacute" and "uuml;", so that candidates begin, end or
// fail across token borders. "&T;" and "&lt;" are well formed but absent from the table.
std::string RandomEntities(std::mt19937& rng) {
  static const char* tokens[] = {"&",        ";",    "amp", "&amp;",   "&quot;",
                                 "&eacute;", "&T;",  "a",   " ",       "&nbsp;",
                                 "&#160;",   "&lt;", "AT",  "&Eacute", "uuml;"};
  std::uniform_int_distribution<size_t> count(0, 20), pick(0, std::size(tokens) - 1);
  std::string s;
  for (size_t n = count(rng); n > 0; --n) s += tokens[pick(rng)];
  return s;
}

// The fixed seed repeats the same inputs on each run of a build. ASSERT stops at the first
// difference and prints the markup that caused it.
TEST(Html, StrippersEqualTheLiteralScanOnRandomMarkup) {
  std::mt19937 rng(2024);
  for (int n = 0; n < 30000; ++n) {
    std::string s = RandomMarkup(rng);
    ASSERT_EQ(StripHtmlTags(s), ReferenceStrip(s, false, false)) << s;
    // With and without the mark are both compared, since the mark is the only difference list
    // dropping may show.
    ASSERT_EQ(StripHtmlTagsAndLists(s, true), ReferenceStrip(s, true, true)) << s;
    ASSERT_EQ(StripHtmlTagsAndLists(s, false), ReferenceStrip(s, true, false)) << s;
  }
}

TEST(Html, EntityDecodingEqualsTheLiteralReplacementsOnRandomText) {
  std::mt19937 rng(31);
  for (int n = 0; n < 30000; ++n) {
    std::string s = RandomEntities(rng);
    ASSERT_EQ(DecodeCharacterEntities(s), ReferenceDecode(s)) << s;
  }
}

// Putting x and y around each entity shows that exactly the entity is replaced and its neighbours
// stay.
TEST(Html, DecodesEveryEntityOfTheTableAndNoOther) {
  for (const auto& [name, code] : ExpectedEntities())
    EXPECT_EQ(DecodeCharacterEntities("x" + name + "y"),
              "x" + std::string(1, static_cast<char>(code)) + "y")
        << name;
  // Near misses: "&#233;" has a named twin in the table but no numeric entry, and "&EACUTE;"
  // differs from a known name only in case.
  for (const char* kept : {"&lt;", "&gt;", "&#233;", "&euro;", "&EACUTE;", "&T;"})
    EXPECT_EQ(DecodeCharacterEntities(kept), kept);
  EXPECT_EQ(DecodeCharacterEntities("&amp;amp;"), "&amp;");  // a produced & is not decoded again
  // "&T;" is a failed candidate that ends at its own ";", so the search goes on behind it and
  // still decodes the "&amp;".
  EXPECT_EQ(DecodeCharacterEntities("AT&T; &amp;"), "AT&T; &");
  EXPECT_EQ(DecodeCharacterEntities("a & b &amp;"),
            "a & b &amp;");  // the candidate runs to the first ;
  EXPECT_EQ(DecodeCharacterEntities("no semicolon &amp"), "no semicolon &amp");
}

// The result counts from 1 and names the first character after the end tag. "</head>" has 7
// characters and gives 8; in the longer text the tag ends after 35 characters, which gives 36.
// Without the exact tag the result is -1.
TEST(Html, FindsTheEndOfTheHeadInAnyCase) {
  EXPECT_EQ(FindEndOfHead("<html><head><title>t</title></HEAD>body"), 36);
  EXPECT_EQ(FindEndOfHead("</head>"), 8);
  EXPECT_EQ(FindEndOfHead("<html><head></hea d>"), -1);
  // The doctype alone decides, in any case; html and head tags without it do not count.
  EXPECT_TRUE(DeclaresHtml("<!doctype Html>"));
  EXPECT_FALSE(DeclaresHtml("<html><head></head></html>"));
}

TEST(Html, StripsTagsScriptsAndStyles) {
  struct Case {
    std::string in, out;
  };
  // Several inputs start with ">" to switch text on, which costs one leading space in the expected
  // output. In the script case the "<" of "a<b" does not end the skip, because only "</script"
  // does.
  const Case cases[] = {
      {"dropped<p>kept</p>", " kept "},
      {"><SCRIPT type=x>if (a<b) x();</SCRIPT>after", "  after"},
      {"><style>p{}</Style>s<noscript>n</noscript>t", "  s t"},
      {">a < b and c > d", " a   d"},     // a lone "<" hides text up to the next ">"
      {"><!-- c > d -->e", "   d -- e"},  // comments get no special treatment
      {"><ul><li>one</li></ul>z", "   one  z"},
  };
  for (const auto& c : cases) EXPECT_EQ(StripHtmlTags(c.in), c.out) << c.in;
}

// Both lists vanish behind a single mark because the inner end tag only lowers the depth. The ">"
// of the outer end tag still adds its space, hence the two spaces before "after".
TEST(Html, DropsNestedListsWithOneMark) {
  const std::string text = ">before<ul><li>a<UL><li>b</li></ul></li><li>c</li></ul>after<p>";
  EXPECT_EQ(StripHtmlTagsAndLists(text, true), " before //  after ");
  EXPECT_EQ(StripHtmlTagsAndLists(text, false), " before after ");
  EXPECT_EQ(StripHtmlTags(text), " before  a  b    c  after ");
}

// The word "skipped" lies between the head and the body tag; it disappears because the rest is
// stripped from the end of the head and begins outside text.
TEST(Html, PrepareDropsTheHeadCompactsAndDecodes) {
  testing::ScriptedUi ui;
  std::string text =
      "<!DOCTYPE html> <html><head><title>T</title></head> skipped <body><p>Caf&eacute;"
      " &nbsp;&nbsp; bar</p><ul><li>x</li></ul></body></html>";
  // PrepareHtmlDocument rewrites its argument in place, so the second call needs its own copy of
  // the raw text.
  std::string withLists = text;
  ASSERT_TRUE(PrepareHtmlDocument(text, false, ui));
  // The two non-breaking spaces are still entities while spaces are compacted, so they survive and
  // give four spaces with their neighbours. Decoding first would leave just one.
  EXPECT_EQ(text, "Caf\xE9    bar x");  // entities come after compaction
  EXPECT_EQ(ui.output, "Compacting spaces ...\r\n");
  ASSERT_TRUE(PrepareHtmlDocument(withLists, true, ui));
  // The true argument drops the list and puts the mark in its place; the spaces after the mark are
  // trimmed at the end of the text.
  EXPECT_EQ(withLists, "Caf\xE9    bar //");

  std::string headless = "<!DOCTYPE html><html><body>x</body></html>";
  // A doctype without a head is refused: the call returns false and reports the reason through the
  // ui.
  EXPECT_FALSE(PrepareHtmlDocument(headless, false, ui));
  EXPECT_EQ(ui.Last().text, "This HTML file does not contain a HEAD section.");
  EXPECT_EQ(ui.Last().title, "Error");
  EXPECT_EQ(ui.Last().icon, MsgIcon::Exclamation);
}

}  // namespace
}  // namespace quillary
