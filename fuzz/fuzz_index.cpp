// The index-file reader on any bytes, as the .xqv.ndx of a small input, with
// "Index file found" answered Yes. Mode byte: 0 the bytes are the file as it
// stands; 1 and 2 the bytes follow the input's true digest line and the
// harness compresses the text (1: one frame with its content size, 2: a
// streamed frame without it), so the fuzzer reaches the table parser. A
// loaded table is then listed against the input's text, as a run would.
#include <zstd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Passes.h"
#include "output/IndexFile.h"
#include "output/Md5.h"
#include "run/ReadInput.h"
#include "run/ShowListing.h"
#include "support/FuzzFiles.h"
#include "support/FuzzUi.h"
#include "text/ProgramText.h"

using namespace quillary;
using namespace quillary::fuzzing;

namespace {

const char kInputText[] =
    "The cat sat on the mat.\r\nThe dog ate the cat's dinner, and the cats ran.\r\n"
    "Houses, mice and dogs; the end.\r\n";

std::string Compress(const std::string& text, bool withSize) {
  std::string out(ZSTD_compressBound(text.size()), '\0');
  if (withSize) {
    size_t n = ZSTD_compress(out.data(), out.size(), text.data(), text.size(), 1);
    if (ZSTD_isError(n)) std::abort();
    out.resize(n);
    return out;
  }
  ZSTD_CCtx* cctx = ZSTD_createCCtx();
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_contentSizeFlag, 0);
  ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
  ZSTD_inBuffer in{text.data(), text.size(), 0};
  ZSTD_outBuffer o{out.data(), out.size(), 0};
  size_t left = ZSTD_compressStream2(cctx, &o, &in, ZSTD_e_end);
  ZSTD_freeCCtx(cctx);
  if (ZSTD_isError(left) || left != 0) std::abort();
  out.resize(o.pos);
  return out;
}

void CheckLoadedTable(const Engine& engine) {
  if (engine.lngNumWords < 0 || static_cast<size_t>(engine.lngNumWords) >= engine.Words.size())
    std::abort();
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const WordEntry& e = engine.Words[i];
    if (e.strWord.empty() || e.positions.size() != static_cast<size_t>(e.lngFrequency))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  LoadProgramText(QUILLARY_DATA_DIR "/xqv.dat");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Options take(data, size);
  uint8_t flags = take.Byte();
  FuzzFolder& folder = Folder();
  static const std::string input = folder.Write("input.txt", std::string(kInputText));
  static const std::string digest = [] {
    int errorNumber;
    std::string errorText;
    return GetFileMD5(input, errorNumber, errorText);
  }();

  std::string bytes = AsString(data, size);
  switch (flags % 3) {
    case 1:
      bytes = Compress(digest + "\r\n" + bytes, true);
      break;
    case 2:
      bytes = Compress(digest + "\r\n" + bytes, false);
      break;
    default:
      break;
  }
  const std::string indexPath = folder.Write("input.xqv.ndx", bytes);

  FuzzUi ui;
  ui.answer = MsgAnswer::Yes;
  Engine engine(ui);
  engine.intYieldInterval = 64;
  engine.controls.txbFile[kInputFile] = input;
  engine.controls.cboContextSize = (flags >> 2) % 10;
  engine.controls.cboWordOrder = (flags >> 6) & 1;
  LoadIndexFile(engine);
  if (!engine.blnIndexFileInUse) return 0;
  CheckLoadedTable(engine);

  bool utf8 = false;
  if (!ReadInputText(engine, utf8) || !PrepareInputText(engine, true)) return 0;
  MarkIncludedWords(engine);
  CountIncludedWords(engine);
  ChainByFrequency(engine);
  static std::FILE* sink = std::fopen("/dev/null", "wb");
  engine.listingOutputStream = sink;
  ListWords(engine);
  (void)indexPath;
  return 0;
}
