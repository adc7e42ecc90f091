// The index file: its name, its text inside one zstd frame, the round trip,
// the stale-digest report, the questions, and damaged files of every kind.
#include <gtest/gtest.h>
#include <zstd.h>

#include <filesystem>

#include "WordTableFixture.h"
#include "output/IndexFile.h"
#include "output/IndexFormat.h"
#include "output/Md5.h"
#include "output/ZstdStream.h"
#include "platform/FileSystem.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;

// Covers the index file from its name to its removal: a word table is written as compressed text,
// read back into a second engine, and refused when it is stale or damaged. The fixture keeps an
// input file and its index side by side in a temporary folder, and the input's digest on the
// index's first line ties the two together. One engine writes, and fresh ones load with scripted
// answers to the questions. Compress and Decompress call zstd directly, so the text can be checked
// or forged without the program's own stream code.
TEST(IndexFileNameTest, ReplacesTheExtension) {
  EXPECT_EQ(IndexFileNameFor("/texts/essay.txt"), "/texts/essay.xqv.ndx");
  EXPECT_EQ(IndexFileNameFor("/texts/README"), "/texts/README.xqv.ndx");
  // Only the file's own "." counts: a folder's would name another document's index.
  EXPECT_EQ(IndexFileNameFor("/notes.old/readme"), "/notes.old/readme.xqv.ndx");
  EXPECT_EQ(IndexFileNameFor("my.project/notes"), "my.project/notes.xqv.ndx");
  EXPECT_EQ(IndexFileNameFor("my.project/notes.txt"), "my.project/notes.xqv.ndx");
  // With no input file there is no index name either, rather than a bare extension.
  EXPECT_EQ(IndexFileNameFor(""), "");
}

TEST(IndexFileNameTest, SetIndexFileNameTrimsTheInputField) {
  testing::ScriptedUi ui;
  Engine e(ui);
  e.controls.txbFile[kInputFile] = "  a.txt ";
  SetIndexFileName(e);
  EXPECT_EQ(e.controls.txbFile[kInputFile], "a.txt");
  EXPECT_EQ(e.strIndexFile, "a.xqv.ndx");
  // Set by hand to show that a blank input field also clears the flag of an index already in use.
  e.blnIndexFileInUse = true;
  e.controls.txbFile[kInputFile] = "   ";
  SetIndexFileName(e);
  EXPECT_EQ(e.strIndexFile, "");
  EXPECT_FALSE(e.blnIndexFileInUse);
}

// Takes a single frame whose header states its content size, since the output buffer is sized from
// it.
std::string Decompress(const std::string& frame) {
  unsigned long long size = ZSTD_getFrameContentSize(frame.data(), frame.size());
  std::string text(size, '\0');
  size_t got = ZSTD_decompress(text.data(), text.size(), frame.data(), frame.size());
  return ZSTD_isError(got) ? "<error>" : text.substr(0, got);
}

std::string Compress(const std::string& text) {
  // The buffer starts at zstd's worst case for this length and is then cut to the size really
  // written.
  std::string frame(ZSTD_compressBound(text.size()), '\0');
  frame.resize(ZSTD_compress(frame.data(), frame.size(), text.data(), text.size(), 1));
  return frame;
}

class IndexFileTest : public ::testing::Test {
 protected:
  IndexFileTest() : e(ui) {
    LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat");
    e.intYieldInterval = 1;
    input = dir.Write("essay.txt", "The old house stood on the hill; the old tree too.");
    index = dir.File("essay.xqv.ndx");
    e.controls.txbFile[kInputFile] = input;
    // The table comes from this string, not from the file, whose bytes supply the digest.
    testing::LoadText(e, "The old house stood on the hill / the old tree too");
  }
  // Hashes the file anew on each call, so it follows a test that rewrites the input.
  std::string Digest() {
    int error;
    std::string text;
    return GetFileMD5(input, error, text);
  }
  // A fresh engine loading the index, answering the questions as given.
  void Load(Engine& fresh, std::initializer_list<MsgAnswer> answers) {
    fresh.controls.txbFile[kInputFile] = input;
    fresh.intYieldInterval = 1;
    ui2.answers = answers;
    LoadIndexFile(fresh);
  }
  // The writer uses ui and the loader ui2, so messages and event counts of the two do not mix.
  testing::ScriptedUi ui, ui2;
  testing::TempDir dir;
  Engine e;
  std::string input, index;
};

TEST_F(IndexFileTest, TextIsOneFrameOfTheDescribedLines) {
  e.Words.assign(2, WordEntry{});
  // Entries start at 1, and slot 0 stays blank. The fields here are word, sort key, frequency 3,
  // rank 12, next link 57, included and positions, but the file puts rank before frequency. At
  // width 4 the positions run together as 0041, 1201 and 8893, with no separator.
  e.Words[1] = {"house", "", 3, 12, 57, true, {41, 1201, 8893}};
  e.lngNumWords = 1;
  e.intPositionWidth = 4;
  e.lngFirstFreq = 1;
  WriteIndexFile(e);
  ASSERT_TRUE(e.blnIndexFileInUse);
  std::string text = Decompress(ReadFileBytes(index));
  // The digest's 32 characters and a line end put the 16-character stamp at 34. It is taken from
  // the file because the time of writing is not known beforehand.
  std::string stampLine = text.substr(34, 16);
  EXPECT_EQ(text, Digest() + "\r\n" + stampLine + "\r\n 1 \r\n 4 \r\n 1 \r\n" +
                      "house*12*3*57*004112018893\r\n");
  EXPECT_EQ(Digest().size(), 32u);
}

TEST_F(IndexFileTest, LoadGivesTheSameTable) {
  WriteIndexFile(e);
  ASSERT_TRUE(e.blnIndexFileInUse);
  Engine fresh(ui2);
  Load(fresh, {MsgAnswer::Yes});
  ASSERT_TRUE(fresh.blnIndexFileInUse);
  EXPECT_TRUE(fresh.blnWordsGot);
  // The window is switched to index mode exactly once.
  EXPECT_EQ(ui2.indexFileModeCalls, std::vector<bool>{true});
  ASSERT_EQ(fresh.lngNumWords, e.lngNumWords);
  EXPECT_EQ(fresh.intPositionWidth, e.intPositionWidth);
  EXPECT_EQ(fresh.lngFirstFreq, e.lngFirstFreq);
  ASSERT_EQ(fresh.Words.size(), static_cast<size_t>(e.lngNumWords) + 1);
  for (int32_t i = 1; i <= e.lngNumWords; ++i) {
    const WordEntry &a = e.Words[i], &b = fresh.Words[i];
    EXPECT_EQ(b.strWord, a.strWord);
    EXPECT_EQ(b.lngFrequency, a.lngFrequency);
    EXPECT_EQ(b.lngFrequencyRank, a.lngFrequencyRank);
    EXPECT_EQ(b.lngNextByFrequency, a.lngNextByFrequency);
    EXPECT_EQ(b.positions, a.positions);
    // The sort key is not in the file, so it stays empty after loading, and every loaded word
    // starts as included.
    EXPECT_EQ(b.strSortKey, "");
    EXPECT_TRUE(b.blnIncluded);
  }
  ASSERT_EQ(ui2.messages.size(), 1u);
  EXPECT_EQ(ui2.messages[0].title, "Index file found");
  EXPECT_EQ(ui2.messages[0].buttons, MsgButtons::YesNo);
  const std::string& q = ui2.messages[0].text;
  // The opening and the tail of the question are checked apart, and what stands between them is
  // left open.
  EXPECT_EQ(q.substr(0, ProgramText(37).size() + 1), ProgramText(37) + " ");
  EXPECT_NE(q.find("\r\nnamely, " + index + "\r\n" + ProgramTextFormat(38) + "\r\n\r\n" +
                   ProgramText(39)),
            std::string::npos);
}

// A frequent word's line of several megabytes goes out and comes back in
// pieces with the window served between them, and the text stays the same.
// While the index is checked the window takes no clicks.
TEST_F(IndexFileTest, ALongEntryLineIsWrittenAndReadWhileTheWindowIsServed) {
  // The content has nothing to do with the table below; it gives the digest that the index must
  // match.
  input = dir.Write("essay.txt", std::string(size_t{3} << 20, 'a'));
  constexpr int32_t kCount = 400000;  // 2.8 MB of positions at width 7
  // The comma makes the assign run first. A reference taken before it could dangle, as assign may
  // move the entries to new storage.
  WordEntry& entry = (e.Words.assign(2, WordEntry{}), e.Words[1]);
  entry = {"the", "", kCount, 1, 0, true, {}};
  for (int32_t k = 0; k < kCount; ++k) entry.positions.push_back(7 * k + 1);
  e.lngNumWords = 1;
  e.intPositionWidth = 7;
  e.lngFirstFreq = 1;
  // Clears the calls counted so far, so that the number below belongs to the write alone.
  ui.processEventsCalls = 0;
  WriteIndexFile(e);
  ASSERT_TRUE(e.blnIndexFileInUse);
  EXPECT_GE(ui.processEventsCalls, 3);
  std::string positions;
  for (int32_t p : entry.positions)
    positions += std::string(7 - std::to_string(p).size(), '0') + std::to_string(p);
  std::string text = Decompress(ReadFileBytes(index));
  // Compares through to the end of the text, so anything after the entry would fail as well.
  EXPECT_EQ(text.substr(text.find("\r\nthe*") + 2), "the*1*400000*0*" + positions + "\r\n");

  Engine fresh(ui2);
  Load(fresh, {MsgAnswer::Yes});
  ASSERT_TRUE(fresh.blnIndexFileInUse);
  EXPECT_EQ(fresh.Words[1].positions, entry.positions);
  EXPECT_GE(ui2.processEventsCalls, 3);
  ASSERT_FALSE(ui2.enableControlsCalls.empty());
  // The first call must turn the controls off and the last must turn them on again, whatever
  // happens between.
  EXPECT_FALSE(ui2.enableControlsCalls.front());
  EXPECT_TRUE(ui2.enableControlsCalls.back());
  EXPECT_TRUE(ui2.listButtonEnabled);
  EXPECT_EQ(fresh.inputDigest, nullptr) << "the digest's thread ends with the check";
}

// A large table goes out in frames of whole lines, which the loader parses
// on several threads: together they are the same text, and the same table
// comes back; damage in a later frame spoils the whole file.
TEST_F(IndexFileTest, ALargeTableIsWrittenInFramesOfWholeLinesAndLoadsAsOne) {
  input = dir.Write("essay.txt", std::string(size_t{1} << 20, 'a'));
  constexpr int32_t kWords = 12, kCount = 60000;  // 12 lines of 420 KB at width 7
  e.Words.assign(kWords + 1, WordEntry{});
  for (int32_t i = 1; i <= kWords; ++i) {
    // The words run from "bbb" to "mmm" in ascending order. Each links to the next in the
    // frequency chain, and the last one's 0 ends it.
    e.Words[i] = {std::string(3, static_cast<char>('a' + i)),
                  "",
                  kCount,
                  i,
                  i < kWords ? i + 1 : 0,
                  true,
                  {}};
    // Steps of 50 with an offset of 1 to 12 mean that no two words share a position.
    for (int32_t k = 0; k < kCount; ++k) e.Words[i].positions.push_back(50 * k + i);
  }
  e.lngNumWords = kWords;
  e.intPositionWidth = 7;
  e.lngFirstFreq = 1;
  WriteIndexFile(e);
  ASSERT_TRUE(e.blnIndexFileInUse);

  const std::string file = ReadFileBytes(index);
  // These are views into file, which must stay alive and unchanged; the damage below is therefore
  // done to a copy.
  std::vector<std::string_view> frames;
  ASSERT_TRUE(SplitZstdFrames(file, frames));
  // The test needs a second frame, since that is the one damaged further down.
  ASSERT_GE(frames.size(), 2u);
  std::string text;
  for (std::string_view frame : frames) {
    const std::string part = Decompress(std::string(frame));
    EXPECT_EQ(part.substr(part.size() - 2), "\r\n") << "a frame ends at a line end";
    text += part;
  }
  std::string produced;
  // Gets the digest and the stamp found in the file, so a minute passing between the two cannot
  // make the texts differ.
  ProduceIndexText(e, Digest(), text.substr(34, 16),
                   [&produced](std::string_view piece) { return produced.append(piece), true; },
                   {});
  EXPECT_EQ(text, produced);

  Engine fresh(ui2);
  fresh.intWorkerThreads = 4;  // the frames parsed on three workers
  Load(fresh, {MsgAnswer::Yes});
  ASSERT_TRUE(fresh.blnIndexFileInUse);
  ASSERT_EQ(fresh.lngNumWords, kWords);
  for (int32_t i = 1; i <= kWords; ++i) {
    EXPECT_EQ(fresh.Words[i].strWord, e.Words[i].strWord);
    EXPECT_EQ(fresh.Words[i].positions, e.Words[i].positions);
  }

  std::string damaged = file;
  // Hits the middle of the second frame and leaves the first one whole. XOR with a nonzero value
  // is sure to change the byte.
  damaged[frames[0].size() + frames[1].size() / 2] ^= 0x55;
  dir.Write("essay.xqv.ndx", damaged);
  testing::ScriptedUi quiet;
  quiet.defaultAnswer = MsgAnswer::Yes;
  Engine other(quiet);
  other.intWorkerThreads = 4;
  other.controls.txbFile[kInputFile] = input;
  LoadIndexFile(other);
  EXPECT_FALSE(other.blnIndexFileInUse);
  EXPECT_EQ(other.lngNumWords, 0);
}

TEST_F(IndexFileTest, ChangedInputIsReportedAndItsIndexDeleted) {
  WriteIndexFile(e);
  dir.Write("essay.txt", "Another text altogether.");
  Engine fresh(ui2);
  Load(fresh, {MsgAnswer::Yes});
  EXPECT_FALSE(fresh.blnIndexFileInUse);
  EXPECT_FALSE(FileExists(index));
  // The stale digest is found before the user is asked anything: the report is the only message,
  // and the Yes is not used.
  ASSERT_EQ(ui2.messages.size(), 1u);
  EXPECT_EQ(ui2.messages[0].title, "Bad index file");
  EXPECT_EQ(ui2.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(ui2.messages[0].text, ProgramText(126) + "\r\n" + index + "\r\n" + ProgramText(127));
}

TEST_F(IndexFileTest, DecliningOffersToDelete) {
  // The answer to the second question, whether to delete the declined index, and whether the file
  // should then still exist.
  struct Case {
    MsgAnswer second;
    bool kept;
  };
  for (Case c : {Case{MsgAnswer::Yes, false}, Case{MsgAnswer::No, true}}) {
    // Written again in each round, because the first round's Yes deletes it.
    WriteIndexFile(e);
    Engine fresh(ui2);
    // Both rounds share ui2, so its records are emptied before the counts below.
    ui2.messages.clear();
    ui2.indexFileModeCalls.clear();
    Load(fresh, {MsgAnswer::No, c.second});
    EXPECT_FALSE(fresh.blnIndexFileInUse);
    EXPECT_EQ(fresh.lngNumWords, 0);
    EXPECT_EQ(FileExists(index), c.kept);
    ASSERT_EQ(ui2.messages.size(), 2u);
    EXPECT_EQ(ui2.messages[1].title, ProgramText(44));
    EXPECT_EQ(ui2.messages[1].text, ProgramText(43) + "\r\n" + index);
    EXPECT_EQ(ui2.indexFileModeCalls, std::vector<bool>{false});
  }
}

TEST_F(IndexFileTest, WriteFailureKeepsNoIndexSilently) {
  // A folder of that name cannot be opened as a file, so the write fails. The folder must survive,
  // and the user is told nothing.
  std::filesystem::create_directory(index);  // a folder in its place
  WriteIndexFile(e);
  EXPECT_FALSE(e.blnIndexFileInUse);
  EXPECT_TRUE(std::filesystem::is_directory(index));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IndexFileTest, TableThatCannotBeWrittenGivesNoIndex) {
  e.intPositionWidth = 1;  // the positions need more digits
  WriteIndexFile(e);
  EXPECT_FALSE(e.blnIndexFileInUse);
  // A table refused for its width must not leave a partly written file.
  EXPECT_FALSE(FileExists(index));
}

// A damaged file never loads: the table is left empty, nothing is shown.
TEST_F(IndexFileTest, DamagedFilesEndSilently) {
  // Carries the input's true digest, so the forged files are not turned away as stale before their
  // own damage is met.
  const std::string head = Digest() + "\r\n2024-03-09 14:05\r\n";
  // Two entries, width 2, chain starting at 1. "old" has rank 1, frequency 2, link 2 and positions
  // 05 and 09; "tree" has rank 2, frequency 1, link 0 and position 44.
  const std::string good = head + " 2 \r\n 2 \r\n 1 \r\nold*1*2*2*0509\r\ntree*2*1*0*44\r\n";
  WriteIndexFile(e);
  const std::string written = ReadFileBytes(index);
  std::string flipped = written;
  flipped[flipped.size() / 2] ^= 0x55;
  // The forged rows each break a rule the loader keeps. The entry count must match the lines, the
  // width must lie in 1 to 10, and the digits must fill frequency times width. Positions start at
  // 1, links and ranks stay within the table, and a word has 1 to 30 characters. "two frames"
  // repeats a whole index, which is refused even though an index may span several frames.
  const std::pair<const char*, std::string> cases[] = {
      {"empty file", ""},
      {"not zstd", "plain text, not compressed\r\n"},
      {"cut short", written.substr(0, written.size() - 5)},
      {"flipped byte", flipped},
      {"two frames", written + written},
      {"trailing bytes", written + "xyz"},
      {"fewer entries",
       Compress(head + " 3 \r\n 2 \r\n 1 \r\nold*1*2*2*0509\r\ntree*2*1*0*44\r\n")},
      {"more entries", Compress(good + "too*3*1*0*47\r\n")},
      {"positions off width", Compress(head + " 1 \r\n 2 \r\n 1 \r\nold*1*2*0*050\r\n")},
      {"frequency mismatch", Compress(head + " 1 \r\n 2 \r\n 1 \r\nold*1*3*0*0509\r\n")},
      {"position not digits", Compress(head + " 1 \r\n 2 \r\n 1 \r\nold*1*2*0*05x9\r\n")},
      {"position zero", Compress(head + " 1 \r\n 2 \r\n 1 \r\nold*1*2*0*0500\r\n")},
      {"position past the text", Compress(head + " 1 \r\n 10 \r\n 1 \r\nold*1*1*0*9999999999\r\n")},
      {"first out of range", Compress(head + " 1 \r\n 2 \r\n 2 \r\nold*1*2*0*0509\r\n")},
      {"link out of range", Compress(head + " 1 \r\n 2 \r\n 1 \r\nold*1*2*7*0509\r\n")},
      {"rank out of range", Compress(head + " 1 \r\n 2 \r\n 1 \r\nold*9*2*0*0509\r\n")},
      {"width zero", Compress(head + " 1 \r\n 0 \r\n 1 \r\nold*1*2*0*\r\n")},
      {"width eleven", Compress(head + " 1 \r\n 11 \r\n 1 \r\nold*1*1*0*00000000005\r\n")},
      {"absurd count", Compress(head + " 2000000000 \r\n 2 \r\n 1 \r\nold*1*2*0*0509\r\n")},
      {"negative count", Compress(head + " -1 \r\n 2 \r\n 0 \r\n")},
      {"four fields", Compress(head + " 1 \r\n 2 \r\n 1 \r\nold*1*2*0509\r\n")},
      {"six fields", Compress(head + " 1 \r\n 2 \r\n 1 \r\nold*1*2*0*0509*\r\n")},
      {"empty word", Compress(head + " 1 \r\n 2 \r\n 1 \r\n*1*2*0*0509\r\n")},
      {"word too long",
       Compress(head + " 1 \r\n 2 \r\n 1 \r\n" + std::string(31, 'a') + "*1*1*0*05\r\n")},
      {"no final line end", Compress(good.substr(0, good.size() - 2))},
      {"cut after the stamp", Compress(head)},
  };
  for (const auto& [name, bytes] : cases) {
    dir.Write("essay.xqv.ndx", bytes);
    testing::ScriptedUi quiet;
    Engine fresh(quiet);
    // Gives the engine a table of five words, so that one left alone (5) can be told from one
    // emptied (0).
    testing::LoadText(fresh, "words of an earlier input");
    fresh.controls.txbFile[kInputFile] = input;
    quiet.defaultAnswer = MsgAnswer::Yes;
    LoadIndexFile(fresh);
    EXPECT_FALSE(fresh.blnIndexFileInUse) << name;
    EXPECT_FALSE(fresh.blnWordsGot) << name;
    EXPECT_TRUE(quiet.indexFileModeCalls.empty()) << name;
    // At most the offer itself may appear; no error message follows when loading then fails.
    ASSERT_LE(quiet.messages.size(), 1u) << name;
    // Damage found before the question leaves the table; after Yes it is emptied.
    bool asked = !quiet.messages.empty();
    if (asked) {
      EXPECT_EQ(quiet.messages[0].title, "Index file found") << name;
    }
    EXPECT_EQ(fresh.lngNumWords, asked ? 0 : 5) << name;
    EXPECT_TRUE(FileExists(index)) << name;  // a damaged file is not deleted
  }
  // The good text itself loads, so the cases above fail for their own fault.
  dir.Write("essay.xqv.ndx", Compress(good));
  Engine fresh(ui2);
  Load(fresh, {MsgAnswer::Yes});
  EXPECT_TRUE(fresh.blnIndexFileInUse);
  ASSERT_EQ(fresh.lngNumWords, 2);
  // At width 2 the digits 0509 are cut into 05 and 09.
  EXPECT_EQ(fresh.Words[1].positions, (std::vector<int32_t>{5, 9}));
}

TEST(RemoveFileTest, RemovesFilesOnlyAndFindsFreeNames) {
  testing::TempDir dir;
  std::string path = dir.Write("a.xqv.ndx", "x");
  dir.Write("a.xqv.ndx1", "x");
  // The name itself and the one ending in 1 are taken, so 2 is the first free number.
  EXPECT_EQ(MakeUniqueFileName(path), path + "2");
  RemoveFile(path);
  EXPECT_FALSE(FileExists(path));
  RemoveFile(path);  // a missing file is no error
  // Given a folder, the call leaves it in place.
  RemoveFile(dir.Path());
  EXPECT_TRUE(FolderExists(dir.Path()));
}

}  // namespace
}  // namespace quillary
