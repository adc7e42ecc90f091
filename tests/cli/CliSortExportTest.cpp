// quillary-cli's line sort and exports end to end: the header line of a
// sorted file, exports with and without the listing, their usage errors and a
// failed export. The exports' contents are read back by export_readback.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CliRun.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::RunCliIn;
using testing::TempDir;

// Runs the program on one short sentence and checks the sorted listing, the exports and the
// refusals from outside, by status, stderr, stdout and files. Body sets aside the lines at the
// head so that listings can be compared by content. Refused command lines give status 2 and
// failures during a run give 1, a difference the tests rely on. The expected headings and orders
// come from the sentence, in which "the" occurs four times and "keeper" twice, so changing it
// means working them out again.
const std::string kText = "the keeper lit the lamp, the keeper rang the bell\r\n";

// Starts at the first empty line and keeps the line breaks that form it, so differences in the
// head do not count in a comparison. A file without an empty line gives an empty string.
std::string Body(const std::string& file) {
  size_t blank = file.find("\r\n\r\n");
  return blank == std::string::npos ? "" : file.substr(blank);
}

TEST(CliSortExport, ASortedFileSaysSoBeforeTheEmptyLine) {
  TempDir dir;
  dir.Write("k.txt", kText);
  ASSERT_EQ(RunCliIn(dir, "-q --stop-words none --context 1 -o plain.txt k.txt").exitCode, 0);
  ASSERT_EQ(RunCliIn(dir,
                     "-q --stop-words none --context 1 --sort-lines position -o pos.txt "
                     "k.txt")
                .exitCode,
            0);
  ASSERT_EQ(
      RunCliIn(dir, "-q --stop-words none --context 1 --sort-lines R1 -o r1.txt k.txt").exitCode,
      0);
  const std::string plain = ReadFileBytes(dir.File("plain.txt"));
  // Sorting by position is the document's own order, so the listing equals the unsorted one.
  EXPECT_EQ(Body(ReadFileBytes(dir.File("pos.txt"))), Body(plain));
  EXPECT_EQ(plain.find("Lines sorted"), std::string::npos);
  const std::string sorted = ReadFileBytes(dir.File("r1.txt"));
  // The sort line must be the last of the head: the empty line and then the first heading follow
  // it directly.
  EXPECT_NE(sorted.find("\r\nLines sorted by: 1st word to the right\r\n\r\n["), std::string::npos);
  // Search results say so too.
  auto search =
      RunCliIn(dir, "-q --stop-words none --context 1 --sort-lines L2 --search keeper k.txt");
  // Search results without -o come on stdout, so the line is looked for there.
  EXPECT_NE(search.out.find("\r\nLines sorted by: 2nd word to the left\r\n\r\n[keeper"),
            std::string::npos)
      << search.out;
  // By the word after "the": bell, keeper (twice, in document order), lamp.
  EXPECT_NE(Body(sorted).find("[the 4]\r\n... rang \xABthe\xBB bell\r\n... \xABthe\xBB keeper "
                              "lit\r\n... lamp, \xABthe\xBB keeper\r\n... lit \xABthe\xBB lamp,"),
            std::string::npos)
      << sorted;
}

TEST(CliSortExport, ASettingsFileCarriesTheSortAndTheOptionWins) {
  TempDir dir;
  dir.Write("k.txt", kText);
  // The file holds bare values with no names, so a value is known by its line alone; dropping or
  // adding one would shift the rest.
  std::string settings;
  for (const char* line :
       {"\"\"", "\"\"", "\"\"", "\"\"", "1", "0", "\"\"", "0",    "0", "0", "0", "0",
        "0",    "0",    "1",    "0",    "0", "1", "\"\"", "\"\"", "0", "0", "4"})
    settings += std::string(line) + "\r\n";
  dir.Write("sorted.qst", settings);
  ASSERT_EQ(RunCliIn(dir, "-q --stop-words none --settings sorted.qst -o a.txt k.txt").exitCode, 0);
  EXPECT_NE(ReadFileBytes(dir.File("a.txt")).find("Lines sorted by: 1st word to the right\r\n"),
            std::string::npos);
  ASSERT_EQ(RunCliIn(dir,
                     "-q --stop-words none --settings sorted.qst --sort-lines position -o b.txt "
                     "k.txt")
                .exitCode,
            0);
  EXPECT_EQ(ReadFileBytes(dir.File("b.txt")).find("Lines sorted"), std::string::npos);
}

TEST(CliSortExport, ExportsAloneWriteNoListingFile) {
  TempDir dir;
  dir.Write("k.txt", kText);
  auto r = RunCliIn(dir, "-q --stop-words none --export lines.jsonl --word-list words.csv k.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("Export written: lines.jsonl (9 records)"), std::string::npos) << r.err;
  // The sentence has six different words: the, keeper, lit, lamp, rang and bell. The header row is
  // not counted as a record.
  EXPECT_NE(r.err.find("Word list written: words.csv (6 records)"), std::string::npos) << r.err;
  // This is the default listing name for k.txt; asking for an export without -o leaves the listing
  // out.
  EXPECT_FALSE(std::filesystem::exists(dir.File("k.xqv.conc.txt")));
  EXPECT_EQ(ReadFileBytes(dir.File("words.csv")).rfind("word,frequency,rank,listed,reason\r\n", 0),
            0u);
  // With -o the listing is written as well.
  r = RunCliIn(dir, "-q --stop-words none -o conc.txt --export lines.tsv k.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir.File("conc.txt")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("lines.tsv")));
}

TEST(CliSortExport, BadUsageIsRefusedBeforeAnyRun) {
  TempDir dir;
  dir.Write("k.txt", kText);
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--sort-lines L4 k.txt", "--sort-lines takes position|L1|L2|L3|R1|R2|R3, not 'L4'"},
      {"--export lines.xlsx k.txt", "cannot tell the format of 'lines.xlsx'"},
      {"--export-format xml --export x k.txt", "--export-format takes csv|tsv|jsonl"},
      {"-o - --export - k.txt", "only one of the listing, --export and --word-list"},
      {"--export - --word-list - k.txt", "only one of the listing, --export and --word-list"},
      {"--search keeper --word-list - --export - k.txt", "only one of the listing"},
      {"-o a.csv --export a.csv k.txt", "--export and -o name the same file"},
      {"--word-list a.tsv --export a.tsv k.txt", "--export and --word-list name the same file"},
      {"-o a.tsv --word-list a.tsv k.txt", "--word-list and -o name the same file"},
  };
  for (const Case& c : cases) {
    auto r = RunCliIn(dir, c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
  // A format given or the standard output: no extension is needed.
  auto r = RunCliIn(dir, "-q --stop-words none --export-format tsv --export lines.txt k.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  r = RunCliIn(dir, "-q --stop-words none --search keeper --export - k.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // A match at position 0 also shows that no listing text comes before the export on stdout.
  EXPECT_EQ(r.out.rfind("word,frequency,count,left,keyword,right,percent,offset\r\n", 0), 0u);
}

TEST(CliSortExport, AFailedExportSaysWhyAndKeepsTheOldFile) {
  TempDir dir;
  dir.Write("k.txt", kText);
  auto r = RunCliIn(dir, "-q --stop-words none --export missing/lines.csv k.txt");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Export error: Error 2: "), std::string::npos) << r.err;
  dir.Write("old.csv", "old");
  ::mkdir(dir.File("locked").c_str(), 0700);
  // Written while the folder still allows it. Mode 0500 then bars ordinary users from creating or
  // renaming entries inside, so the export cannot be completed.
  dir.Write("locked/old.csv", "old");
  ::chmod(dir.File("locked").c_str(), 0500);
  // The mode is restored right after this run, before the checks, so that the folder can be
  // cleared away whatever they find.
  r = RunCliIn(dir, "-q --stop-words none --export locked/old.csv k.txt");
  ::chmod(dir.File("locked").c_str(), 0700);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(ReadFileBytes(dir.File("locked/old.csv")), "old");
  }
  // Looks for leftovers of the failed write, such as a temporary file; this holds for root too, as
  // a replaced file keeps its name.
  for (const auto& entry : std::filesystem::directory_iterator(dir.File("locked")))
    EXPECT_EQ(entry.path().filename(), "old.csv");
}

TEST(CliSortExport, AnExportNeverReplacesTheInput) {
  TempDir dir;
  dir.Write("k.csv", kText);
  // ./k.csv is spelt unlike the input, so comparing the two arguments as text would miss it.
  auto r = RunCliIn(dir, "-q --stop-words none --search keeper --export ./k.csv k.csv");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Export error: Error 17: This is the input file."), std::string::npos)
      << r.err;
  EXPECT_EQ(ReadFileBytes(dir.File("k.csv")), kText);
}

TEST(CliSortExport, HelpNamesTheNewOptions) {
  TempDir dir;
  auto r = RunCliIn(dir, "--help");
  for (const char* option :
       {"--sort-lines", "--export", "--word-list", "--export-format", "--csv-bom"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace quillary
