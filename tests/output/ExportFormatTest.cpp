// The escaping of the export formats, the format told from a name or a file
// name, and a context line taken apart into its contexts and keyword.
#include <gtest/gtest.h>

#include "output/ExportFormat.h"
#include "output/LineParts.h"

namespace quillary {
namespace {

// Runs tables of literal input and expected output through the export helpers. Raw fields and
// whole records go through the CSV, TSV and JSON Lines writers, and a path's extension or a bare
// name is turned into a format. A context line is then split into left context, keyword and right
// context with the help of the prepared text it came from. The cases share no state, so a row can
// be added without touching the loops.
TEST(ExportFormat, FieldsAreEscapedAsEachFormatWants) {
  // CSV quotes a field when it holds a comma, a quote or a line break, and doubles the inner
  // quotes. TSV has no quoting, so a tab, CR or LF each becomes one space: the CR LF row ends up
  // with two. The literals around "caf" are split because a hex escape swallows every hex digit
  // after it, and c, a and f are hex digits.
  struct Case {
    const char* text;
    const char* csv;
    const char* tsv;
    const char* json;
  } cases[] = {
      {"plain", "plain", "plain", "\"plain\""},
      {"", "", "", "\"\""},
      {"a, b", "\"a, b\"", "a, b", "\"a, b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "say \"hi\"", "\"say \\\"hi\\\"\""},
      {"tab\there", "tab\there", "tab here", "\"tab\\there\""},
      {"two\r\nlines", "\"two\r\nlines\"", "two  lines", "\"two\\r\\nlines\""},
      {"back\\slash", "back\\slash", "back\\slash", "\"back\\\\slash\""},
      {"bell\x07", "bell\x07", "bell\x07", "\"bell\\u0007\""},
      {"\xC2\xAB"
       "caf\xC3\xA9"
       "\xC2\xBB",
       "\xC2\xAB"
       "caf\xC3\xA9"
       "\xC2\xBB",
       "\xC2\xAB"
       "caf\xC3\xA9"
       "\xC2\xBB",
       "\"\xC2\xAB"
       "caf\xC3\xA9"
       "\xC2\xBB\""},
  };
  for (const Case& c : cases) {
    std::string csv, tsv, json;
    AppendCsvField(csv, c.text);
    AppendTsvField(tsv, c.text);
    AppendJsonString(json, c.text);
    EXPECT_EQ(csv, c.csv) << c.text;
    EXPECT_EQ(tsv, c.tsv) << c.text;
    EXPECT_EQ(json, c.json) << c.text;
  }
}

TEST(ExportFormat, RecordsInTheThreeFormats) {
  struct Case {
    ExportFormat format;
    const char* header;
    const char* record;
  } cases[] = {
      {ExportFormat::kCsv, "word,count,rank\r\n", "\"a,b\",3,\r\n"},
      {ExportFormat::kTsv, "word\tcount\trank\n", "a,b\t3\t\n"},
      {ExportFormat::kJsonLines, "", "{\"word\":\"a,b\",\"count\":3,\"rank\":null}\n"},
  };
  for (const Case& c : cases) {
    // The column names go to the writer itself because JSON Lines has no header and repeats them
    // as keys in the record. The values must then come in column order between Begin and End.
    RecordWriter writer(c.format, {"word", "count", "rank"});
    std::string out;
    writer.Begin(out);
    writer.Text(out, "a,b");
    writer.Number(out, 3);
    // A null is an empty field in CSV and TSV but a literal null in JSON, so the first two records
    // end in a bare separator.
    writer.Null(out);
    writer.End(out);
    EXPECT_EQ(writer.HeaderLine(), c.header);
    EXPECT_EQ(out, c.record);
  }
}

TEST(ExportFormat, FormatFromNameOrExtension) {
  ExportFormat format;
  ASSERT_TRUE(ExportFormatFromPath("/tmp/Lines.CSV", format));
  EXPECT_EQ(format, ExportFormat::kCsv);
  // The last extension decides, whatever dots come before it.
  ASSERT_TRUE(ExportFormatFromPath("a.b.tsv", format));
  EXPECT_EQ(format, ExportFormat::kTsv);
  ASSERT_TRUE(ExportFormatFromPath("x.jsonl", format));
  EXPECT_EQ(format, ExportFormat::kJsonLines);
  for (const char* bad : {"x.json", "csv", "x.csv.txt", "-", ""})
    EXPECT_FALSE(ExportFormatFromPath(bad, format)) << bad;
  ASSERT_TRUE(ExportFormatFromName("jsonl", format));
  // Names are matched by exact case, unlike extensions, where ".CSV" was accepted above.
  EXPECT_FALSE(ExportFormatFromName("CSV", format));
}

TEST(LineParts, TheKeywordIsFoundWhereTheLineAgreesWithTheText) {
  struct Case {
    const char* name;
    const char* text;  // the table's word stands between "^" and "|" (both removed)
    const char* line;
    int context;
    bool showLineBreaks;
    const char* left;
    const char* keyword;
    const char* right;
  } cases[] = {
      {"ordinary", " the old ^house| on the hill ", "old house on", 1, false, "old ", "house",
       " on"},
      {"keyword also in the left context", " the the ^the| the end ", "the the the the", 2, false,
       "the the ", "the", " the"},
      {"at the document's start", " ^house| on the hill ", "house on the", 2, false, "", "house",
       " on the"},
      {"a hidden line break is one space", " the old / ^house| on ", "the old house on", 2, false,
       "the old ", "house", " on"},
      {"a shown line break stays", " the old / ^house| on ", "the old / house on", 2, true,
       "the old / ", "house", " on"},
      {"a plural s goes with the keyword", " nine ^day|s passed ", "nine days passed", 1, false,
       "nine ", "days", " passed"},
      {"the whole of a word longer than the table keeps", " a ^longword|x b ", "a longwordx b", 1,
       false, "a ", "longwordx", " b"},
      {"punctuation and quotes", " \"well, ^sir|,\" he said ", "\"well, sir,\" he", 1, false,
       "\"well, ", "sir", ",\" he"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    const size_t at = text.find('^');
    text.erase(at, 1);
    // With "^" already gone, the index of "|" less the start is the word's length. For " the old
    // ^house| on the hill " the start is 9 and "|" is then at 14, giving 5. The call takes a
    // 1-based position, hence 10.
    const size_t length = text.find('|') - at;
    text.erase(at + length, 1);
    LineParts parts = SplitContextLine(c.line, text, static_cast<int64_t>(at) + 1, length,
                                       c.context, c.showLineBreaks);
    EXPECT_EQ(parts.left, c.left) << c.name;
    EXPECT_EQ(parts.keyword, c.keyword) << c.name;
    EXPECT_EQ(parts.right, c.right) << c.name;
  }
}

TEST(LineParts, ALineThatDoesNotAgreeIsAllLeftContext) {
  // Position 4 and length 4 do point at "word" in the text, so it is the line that fails to match.
  // Its whole text is kept on the left rather than lost.
  LineParts parts = SplitContextLine("some other line", " a word here ", 4, 4, 2, false);
  EXPECT_EQ(parts.left, "some other line");
  EXPECT_TRUE(parts.keyword.empty() && parts.right.empty());
}

}  // namespace
}  // namespace quillary
