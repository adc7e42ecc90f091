// Index files that do not fit their input: another document's, cut short,
// not zstd at all, with absurd counts, or with positions beyond the text.
// Each is refused with "Bad index file" (or dropped) so that the run
// scans again; none crashes or loads a table larger than the text allows.
#include <gtest/gtest.h>
#include <zstd.h>

#include "output/IndexFile.h"
#include "output/Md5.h"
#include "output/ZstdStream.h"
#include "platform/FileSystem.h"
#include "run/FileFields.h"
#include "support/RunHarness.h"
#include "support/TempDir.h"

namespace quillary {
namespace {

using testing::ReadFileBytes;
using testing::RunHarness;
using testing::TempDir;

const char kText[] = "The cat sat on the mat.\r\nThe dog ate the cat's dinner.\r\n";

std::string Compress(const std::string& text, bool withSize) {
  std::string out(ZSTD_compressBound(text.size()), '\0');
  ZSTD_CCtx* cctx = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_contentSizeFlag, withSize ? 1 : 0);
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
  size_t n = ZSTD_compress2(cctx, out.data(), out.size(), text.data(), text.size());
  ZSTD_freeCCtx(cctx);
  out.resize(ZSTD_isError(n) ? 0 : n);
  return out;
}

// A streamed frame of many copies of one piece (content size unknown), made
// without holding the whole text.
std::string CompressRepeated(const std::string& head, const std::string& piece, int64_t count) {
  ZSTD_CCtx* cctx = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
  std::string out, chunk;
  std::vector<char> buffer(ZSTD_CStreamOutSize());
  auto feed = [&](const std::string& bytes, ZSTD_EndDirective mode) {
    ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
    for (;;) {
      ZSTD_outBuffer o{buffer.data(), buffer.size(), 0};
      size_t left = ZSTD_compressStream2(cctx, &o, &in, mode);
      out.append(buffer.data(), o.pos);
      if (ZSTD_isError(left)) return;
      if (mode == ZSTD_e_end ? left == 0 : in.pos == in.size) return;
    }
  };
  feed(head, ZSTD_e_continue);
  for (int i = 0; i < 4096; ++i) chunk += piece;
  for (int64_t done = 0; done < count; done += 4096) feed(chunk, ZSTD_e_continue);
  feed("", ZSTD_e_end);
  ZSTD_freeCCtx(cctx);
  return out;
}

class HostileIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    input = dir.Write("doc.txt", kText);
    index = IndexFileNameFor(input);
    int errorNumber;
    std::string errorText;
    digest = GetFileMD5(input, errorNumber, errorText);
    run.ui.defaultAnswer = MsgAnswer::Yes;
    run.engine.controls.txbFile[kInputFile] = input;
  }

  // The index text of kText as the program writes it, from a real run.
  std::string RealIndexText() {
    RunHarness writer;
    writer.engine.controls.chkCreateIndexFile = 1;
    writer.Create(input, dir.File("doc.xqv.conc.txt"));
    std::string frame = ReadFileBytes(index);
    std::string text(ZSTD_getFrameContentSize(frame.data(), frame.size()), '\0');
    text.resize(ZSTD_decompress(text.data(), text.size(), frame.data(), frame.size()));
    return text;
  }

  void WriteIndex(const std::string& text, bool withSize = true) {
    dir.Write("doc.xqv.ndx", Compress(text, withSize));
  }

  // The offer of the index as the input field does it; reading the text for
  // it leaves the stop caption on the run button, which the window resets.
  void Offer() {
    TryUseIndexFile(run.engine);
    SetListButtonCaption(run.engine, "");
  }

  void ExpectScanningFallback() {
    EXPECT_FALSE(run.engine.blnIndexFileInUse);
    EXPECT_FALSE(run.engine.blnWordsGot);
    EXPECT_EQ(run.engine.lngNumWords, 0);
  }

  // The header lines of the index with the numbers given.
  std::string Header(const std::string& numWords, const std::string& width,
                     const std::string& firstFreq) {
    return digest + "\r\n2024-01-01 10:00\r\n" + numWords + "\r\n" + width + "\r\n" + firstFreq +
           "\r\n";
  }

  TempDir dir;
  std::string input, index, digest;
  RunHarness run;
};

TEST_F(HostileIndex, ARealIndexLoadsAndIsListed) {
  std::string text = RealIndexText();
  ASSERT_EQ(text.rfind(digest + "\r\n", 0), 0u);
  Offer();
  ASSERT_TRUE(run.engine.blnIndexFileInUse);
  EXPECT_GT(run.engine.lngNumWords, 3);
  run.Create(input, "");
  EXPECT_NE(run.ui.output.find("\xAB"
                               "cat"
                               "\xBB"),
            std::string::npos);
}

TEST_F(HostileIndex, AnotherDocumentsIndexIsReportedAndDeleted) {
  std::string text = RealIndexText();
  dir.Write("doc.txt", std::string(kText) + "changed\r\n");
  Offer();
  EXPECT_TRUE(run.HasTitle("Bad index file"));
  EXPECT_FALSE(FileExists(index));
  ExpectScanningFallback();
}

TEST_F(HostileIndex, DamagedFilesAreDroppedSilently) {
  std::string text = RealIndexText();
  std::string frame = Compress(text, true);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string flipped = frame;
  flipped[flipped.size() / 2] ^= 0x55;
  const Case cases[] = {
      {"cut in half", frame.substr(0, frame.size() / 2)},
      {"cut by one byte", frame.substr(0, frame.size() - 1)},
      {"a damaged byte", flipped},
      {"trailing bytes", frame + "x"},
      {"two frames", frame + frame},
      {"plain text", text},
      {"empty", ""},
      {"zeros", std::string(4096, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("doc.xqv.ndx", c.bytes);
    run.ui.messages.clear();
    Offer();
    ExpectScanningFallback();
    EXPECT_FALSE(run.HasTitle("Bad index file"));
  }
}

TEST_F(HostileIndex, MalformedTablesAreDroppedSilently) {
  const std::string word = "cat*1*1*0*05\r\n";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"count far above the lines", Header(" 2147483647 ", " 2 ", " 1 ") + word},
      {"count above 32 bits", Header(" 99999999999 ", " 2 ", " 1 ") + word},
      {"negative count", Header(" -1 ", " 2 ", " 1 ")},
      {"fewer lines than the count", Header(" 2 ", " 2 ", " 1 ") + word},
      {"more lines than the count", Header(" 1 ", " 2 ", " 1 ") + word + word},
      {"width zero", Header(" 1 ", " 0 ", " 1 ") + word},
      {"width eleven", Header(" 1 ", " 11 ", " 1 ") + "cat*1*1*0*00000000005\r\n"},
      {"first entry beyond the table", Header(" 1 ", " 2 ", " 7 ") + word},
      {"frequency not the number of positions", Header(" 1 ", " 2 ", " 1 ") + "cat*1*3*0*05\r\n"},
      {"frequency zero", Header(" 1 ", " 2 ", " 1 ") + "cat*1*0*0*\r\n"},
      {"link beyond the table", Header(" 1 ", " 2 ", " 1 ") + "cat*1*1*9*05\r\n"},
      {"position zero", Header(" 1 ", " 2 ", " 1 ") + "cat*1*1*0*00\r\n"},
      {"position not a number", Header(" 1 ", " 2 ", " 1 ") + "cat*1*1*0*0x\r\n"},
      {"position far beyond the text", Header(" 1 ", " 9 ", " 1 ") + "cat*1*1*0*099999999\r\n"},
      {"four fields", Header(" 1 ", " 2 ", " 1 ") + "cat*1*1*05\r\n"},
      {"six fields", Header(" 1 ", " 2 ", " 1 ") + "cat*1*1*0*05*\r\n"},
      {"empty word", Header(" 1 ", " 2 ", " 1 ") + "*1*1*0*05\r\n"},
      {"word too long", Header(" 1 ", " 2 ", " 1 ") + std::string(31, 'a') + "*1*1*0*05\r\n"},
      {"no final line end", Header(" 1 ", " 2 ", " 1 ") + "cat*1*1*0*05"},
      {"header only", digest + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool withSize : {true, false}) {
      WriteIndex(c.text, withSize);
      Offer();
      ExpectScanningFallback();
      EXPECT_TRUE(FileExists(index));  // damaged, not stale: the user's file is left alone
    }
  }
}

// Positions that the number format allows but that lie past the end of the
// prepared text: the table is not used, and the run scans the text instead.
TEST_F(HostileIndex, PositionsBeyondThePreparedTextFallBackToScanning) {
  const int64_t beyond = static_cast<int64_t>(std::string(kText).size()) + 100;  // three digits
  WriteIndex(Header(" 1 ", " 3 ", " 1 ") + "cat*1*1*0*" + std::to_string(beyond) + "\r\n");
  Offer();
  ExpectScanningFallback();
  run.Create(input, "");
  EXPECT_NE(run.ui.output.find("\xAB"
                               "cat"
                               "\xBB"),
            std::string::npos);  // scanned afresh
}

// The same with the fingerprint of the input's own prepared text (copied
// from a real index): the fingerprint says the text is the same, but a
// position past its end is still never used.
TEST_F(HostileIndex, PositionsBeyondTheTextAreRefusedWhateverTheFingerprintSays) {
  RealIndexText();
  std::vector<std::string_view> frames;
  std::string fingerprint;
  const std::string real = ReadFileBytes(index);
  ASSERT_TRUE(SplitZstdFrames(real, frames, &fingerprint));
  const size_t trailer = real.size() - fingerprint.size() - 8;  // magic and size before it
  const int64_t beyond = static_cast<int64_t>(std::string(kText).size()) + 100;
  dir.Write(
      "doc.xqv.ndx",
      Compress(Header(" 1 ", " 3 ", " 1 ") + "cat*1*1*0*" + std::to_string(beyond) + "\r\n", true) +
          real.substr(trailer));
  Offer();
  ExpectScanningFallback();
  EXPECT_TRUE(run.HasTitle("Bad index file"));
}

// A tiny file that would inflate to millions of entries for a two-line input:
// refused from its counts, never built into a table of that size.
TEST_F(HostileIndex, AnIndexBombForASmallInputIsRefused) {
  const int64_t entries = 4 << 20;
  for (bool claimed : {true, false}) {
    SCOPED_TRACE(claimed ? "count claimed" : "count hidden behind a small claim");
    std::string head = Header(claimed ? " " + std::to_string(entries) + " " : " 1 ", " 1 ", " 1 ");
    if (!claimed) head += "cat*1*1*0*5\r\n";
    dir.Write("doc.xqv.ndx", CompressRepeated(head, "aaa*0*1*0*5\r\n", entries));
    ASSERT_LT(FileLength(index), 1 << 20);
    Offer();
    ExpectScanningFallback();
  }
}

// One endless line where the digest should be.
TEST_F(HostileIndex, AnEndlessFirstLineIsRefused) {
  dir.Write("doc.xqv.ndx", CompressRepeated("", std::string(64, 'A'), int64_t{1} << 24));
  Offer();
  ExpectScanningFallback();
}

// The reader never holds a line longer than its limit, whatever the total.
TEST_F(HostileIndex, TheLineReaderRefusesALineAboveItsLimit) {
  std::string path =
      dir.Write("lines.zst", Compress("short\r\n" + std::string(5000, 'x') + "\r\n", true));
  ZstdLineReader in(path, 1 << 20, 1000);
  std::string_view line;
  ASSERT_TRUE(in.Open());
  ASSERT_TRUE(in.ReadLine(line));
  EXPECT_EQ(line, "short");
  EXPECT_FALSE(in.ReadLine(line));
  EXPECT_TRUE(in.Failed());
}

}  // namespace
}  // namespace quillary
