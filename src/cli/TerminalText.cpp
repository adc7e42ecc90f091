// Keeping UTF-8 sequences whole while the rest is converted from Windows-1252.
#include "cli/TerminalText.h"

#include "text/Cp1252Text.h"

namespace quillary::cli {
namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The length of the well-formed multi-byte UTF-8 sequence at text[i], 0 when
// there is none (overlong forms, surrogates and codes past U+10FFFF are not).
size_t Utf8SequenceAt(std::string_view text, size_t i) {
  auto at = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
  unsigned char lead = at(0);
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if (!IsContinuation(at(k))) return 0;
  unsigned char second = at(1);
  if (lead == 0xE0 && second < 0xA0) return 0;  // overlong
  if (lead == 0xED && second > 0x9F) return 0;  // surrogate
  if (lead == 0xF0 && second < 0x90) return 0;  // overlong
  if (lead == 0xF4 && second > 0x8F) return 0;  // past U+10FFFF
  return length;
}

}  // namespace

std::string TerminalText(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  size_t plain = 0;  // start of the bytes not yet converted
  for (size_t i = 0; i < message.size();) {
    size_t length = static_cast<unsigned char>(message[i]) < 0x80 ? 0 : Utf8SequenceAt(message, i);
    if (length == 0) {
      ++i;
      continue;
    }
    out += Cp1252ToUtf8(message.substr(plain, i - plain));
    out.append(message.substr(i, length));
    i += length;
    plain = i;
  }
  out += Cp1252ToUtf8(message.substr(plain));
  return out;
}

}  // namespace quillary::cli
