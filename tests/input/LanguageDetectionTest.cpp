// Language detection: declarations, regional values, typical letters, the
// UTF-8 repair (also for files screening took as UTF-8) and HTML entities.
#include <gtest/gtest.h>

#include "input/LanguageDetection.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::TempDir;

const char* const kCandidates = "en_de_es_pt_it_fr";

TEST(LanguageDetection, TakesTheDeclaredLanguage) {
  TempDir dir;
  struct Case {
    std::string name, text, code;
  };
  const Case cases[] = {
      {"a.html", "<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head></head>", "de"},
      {"b.html", "<html LANG=\"IT\">", "it"},
      {"c.html", "<html lang=\"en-US\">", "en"},  // the regional value falls to the second rule
      {"d.html", "<html lang=\"pt-BR\">", "pt"},
      {"e.html", "<html xml:lang='fr'>", "fr"},  // any opening quote is skipped
      {"f.html", "<meta http-equiv=\"Content-Language\" content=\"es\">", "es"},
      {"g.html", "<html lang=\"ru\">", "ru"},  // not a candidate, no German letters: kept
      {"h.txt", "plain text without any hints", "en"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DetectDocumentLanguage(dir.Write(c.name, c.text), kCandidates, "en", false), c.code)
        << c.name;
  EXPECT_EQ(DetectDocumentLanguage(dir.File("missing.txt"), kCandidates, "en", false), "en");
}

TEST(LanguageDetection, CountsTypicalLettersOfTheFirstFortyLines) {
  TempDir dir;
  std::string eleven;
  for (int i = 0; i < 11; ++i) eleven += "line\r\n";
  struct Case {
    std::string text, code;
  };
  const Case cases[] = {
      {"Stra\xDF"
       "e \xE4 \xF6",
       "de"},
      {"Stra\xDF"
       "e \xE4",
       "en"},  // two are not enough
      {"\xE0 \xE7 \xE8", "fr"},
      {"se\xF1or a\xF1o ni\xF1o", "es"},
      {eleven + "Gr\xFC\xDF"
                "e \xE4",
       "de"},  // beyond the declaration lines
      {"<html lang=\"ru\">\r\nGr\xFC\xDF"
       "e \xE4",
       "de"},                                          // the German count overrides
      {"<html lang=\"ru\">\r\n\xE0 \xE7 \xE8", "ru"},  // the others do not
  };
  for (const auto& c : cases)
    EXPECT_EQ(DetectDocumentLanguage(dir.Write("t.txt", c.text), kCandidates, "en", false), c.code)
        << c.text;
}

TEST(LanguageDetection, RepairsUtf8WhenDeclaredOrWhenScreeningSaidUtf8) {
  TempDir dir;
  std::string german =
      "Stra\xC3\x9F"
      "e f\xC3\xBCr \xC3\xA4rger";
  std::string plain = dir.Write("plain.txt", german);
  EXPECT_EQ(DetectDocumentLanguage(plain, kCandidates, "en", false), "en");
  EXPECT_EQ(DetectDocumentLanguage(plain, kCandidates, "en", true), "de");
  std::string declared = dir.Write("declared.txt", "encoding: utf-8\r\n" + german);
  EXPECT_EQ(DetectDocumentLanguage(declared, kCandidates, "en", false), "de");
  // The byte-order mark of a UTF-8 file is no letter: two i-diaeresis stay two.
  std::string marked = dir.Write("marked.txt", "\xEF\xBB\xBFna\xC3\xAFve \xC3\xAF");
  EXPECT_EQ(DetectDocumentLanguage(marked, kCandidates, "en", true), "en");
}

TEST(LanguageDetection, DecodesEntitiesOnlyForHtmlFiles) {
  TempDir dir;
  const std::string text = "Gr&uuml;&szlig;e &auml;";
  EXPECT_EQ(DetectDocumentLanguage(dir.Write("p.htm", text), kCandidates, "en", false), "de");
  EXPECT_EQ(DetectDocumentLanguage(dir.Write("p.txt", text), kCandidates, "en", false), "en");
}

TEST(CountCharsInSet, CountsEveryOccurrenceCaseSensitively) {
  EXPECT_EQ(CountCharsInSet("banana", "an"), 5);
  EXPECT_EQ(CountCharsInSet("BANANA", "an"), 0);
  EXPECT_EQ(CountCharsInSet("", "an"), 0);
  EXPECT_EQ(CountCharsInSet("\xE4\xE4\xDF", "\xE4\xF6\xFC\xDF"), 3);
}

}  // namespace
}  // namespace quillary
