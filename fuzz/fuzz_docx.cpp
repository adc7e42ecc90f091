// DOCX extraction of any bytes given as a .docx file: libzip opens them, the
// member is extracted under the size cap into an XQV folder, loaded and
// collected. Afterwards no temporary file or folder may be left. The language
// of the same bytes is read from the archive in memory.
#include <cstdint>
#include <cstdlib>

#include "input/Docx.h"
#include "input/DocxLanguage.h"
#include "support/FuzzFiles.h"
#include "support/FuzzUi.h"

using namespace quillary;
using namespace quillary::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Options take(data, size);
  uint8_t flags = take.Byte();
  FuzzFolder& folder = Folder();
  std::string path = folder.Write("input.docx", data, size);
  static const std::string tempRoot = [&folder] {
    std::string root = folder.File("temp");
    std::filesystem::create_directory(root);
    return root;
  }();

  FuzzUi ui;
  ui.answer = (flags & 1) ? MsgAnswer::Yes : MsgAnswer::No;
  bool stop = false;
  int64_t seconds = 0;
  DocxContext context(ui, stop, seconds);
  context.strTempRoot = tempRoot;
  context.lngDocxMaxSize = 1 << 20;  // small caps: the fuzzer must reach them
  context.lngDocxWarnSize = 1 << 19;
  context.showProgressBar = [](const std::string&) {};
  std::string text;
  int result = GetDocxText(context, path, "XQV", text);
  if (result > 0) std::abort();
  if (result != kDocxOk && !text.empty() && result != kDocxUnreadable) std::abort();
  if (static_cast<int64_t>(text.size()) > context.lngDocxMaxSize + 1) std::abort();
  // Every extraction cleans up after itself, whatever the archive held.
  if (!std::filesystem::is_empty(tempRoot)) std::abort();
  if (!folder.HoldsOnly({"input.docx", "temp"})) std::abort();
  std::string code = DetectDocxLanguage(path, ui, "en");
  if (code != "en" && code != "de" && code != "fr" && code != "es") std::abort();
  return 0;
}
