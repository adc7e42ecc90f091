// HTML preparation on any text: the whole preparation with and without list
// skipping, and its steps on their own (head, tags, lists, entities).
#include <cstdint>
#include <cstdlib>

#include "input/Html.h"
#include "support/FuzzFiles.h"
#include "support/FuzzUi.h"

using namespace quillary;
using namespace quillary::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Options take(data, size);
  uint8_t flags = take.Byte();
  const std::string text = AsString(data, size);

  FuzzUi ui;
  std::string prepared = text;
  bool ok = PrepareHtmlDocument(prepared, (flags & 1) != 0, ui);
  if (!ok && FindEndOfHead(text) != -1) std::abort();

  int64_t head = FindEndOfHead(text);
  if (head != -1 && (head < 1 || head > static_cast<int64_t>(text.size()) + 1)) std::abort();
  std::string stripped = StripHtmlTags(text);
  std::string noLists = StripHtmlTagsAndLists(text, (flags & 2) != 0);
  // Tag stripping never makes text longer except by the list marks it adds.
  if (stripped.size() > text.size()) std::abort();
  std::string decoded = DecodeCharacterEntities(text);
  if (decoded.size() > text.size()) std::abort();
  DeclaresHtml(text);
  return 0;
}
