// Writing and parsing the index text.
#include "output/IndexFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace quillary {

namespace {

const char kCrLf[] = "\r\n";

// Must count exactly what AppendDecimal writes, a minus sign included, because IndexTextSize adds
// these lengths up instead of building the text.
size_t DecimalLength(int64_t n) {
  char buffer[24];
  return static_cast<size_t>(std::to_chars(buffer, buffer + sizeof buffer, n).ptr - buffer);
}

void AppendDecimal(std::string& out, int64_t n) {
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// 42 becomes " 42 "; ParseHeaderNumber trims the spaces again.
std::string HeaderNumber(int64_t n) {
  std::string text(1, ' ');
  AppendDecimal(text, n);
  return text += ' ';
}

// Used both to measure and to write, so the two cannot disagree about the header. The order of the
// five lines is the order in which IndexTableLoad::Open reads them back.
std::string HeaderText(const Engine& engine, const std::string& digest, const std::string& stamp) {
  return digest + kCrLf + stamp + kCrLf + HeaderNumber(engine.lngNumWords) + kCrLf +
         HeaderNumber(engine.intPositionWidth) + kCrLf + HeaderNumber(engine.lngFirstFreq) + kCrLf;
}

// The first number too long for the width: 4 gives 10000. Width 10 gives 10000000000, which is why
// the result is 64 bits wide.
int64_t PowerOfTen(int width) {
  int64_t p = 1;
  for (int i = 0; i < width; ++i) p *= 10;
  return p;
}

// A "*" in the word would add a field and a CR or LF would break the line, so ParseEntryLine could
// not read the entry back. The frequency must equal the number of positions, since ParsePositions
// checks the field's length against it.
bool Writable(const WordEntry& entry, int64_t limit) {
  if (entry.strWord.empty() || entry.strWord.find_first_of("*\r\n") != std::string::npos)
    return false;
  if (entry.lngFrequency < 0 || static_cast<size_t>(entry.lngFrequency) != entry.positions.size())
    return false;
  for (int32_t p : entry.positions)
    if (p < 1 || p >= limit) return false;
  return true;
}

// Appends positions [from, to) of the fixed-width positions field.
void AppendPositions(std::string& out, const WordEntry& entry, size_t from, size_t to, int width) {
  size_t at = out.size();
  out.resize(at + (to - from) * static_cast<size_t>(width));
  char* p = out.data() + at;
  for (size_t k = from; k < to; ++k) {
    uint32_t v = static_cast<uint32_t>(entry.positions[k]);
    // Filled from the right, so leading zeros come by themselves: 57 at width 4 is written 7, 5,
    // 0, 0 and reads "0057".
    for (int i = width - 1; i >= 0; --i) {
      p[i] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    p += width;
  }
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Digits only, at most ten, no more than 2147483647.
bool ParseCount(std::string_view s, int64_t& value) {
  // Ten digits stay far below the int64_t limit, so the sum cannot overflow and one range check at
  // the end is enough. An empty field is refused, not read as 0.
  if (s.empty() || s.size() > 10) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= INT32_MAX;
}

// Eight ASCII digits, the first in the lowest byte, to their value; false
// when a byte is no digit. No loop over the digits: each step halves the
// number of fields (pairs, then fours, then the eight).
static_assert(std::endian::native == std::endian::little,
              "the digit chunks are read little-endian");
bool EightDigits(uint64_t chunk, uint64_t& value) {
  constexpr uint64_t kZeros = 0x3030303030303030ULL;
  const uint64_t d = chunk - kZeros;
  // Each byte 0..9: its high nibble was 3, and adding 6 does not carry.
  if ((chunk & 0xF0F0F0F0F0F0F0F0ULL) != kZeros ||
      ((d + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) != 0)
    return false;
  // "12345678" becomes the pairs 12, 34, 56, 78, then 1234 and 5678, then the number. The first
  // digit sits in the lowest byte, so each field is scaled up and its right-hand neighbour shifted
  // down onto it. The masks drop the leftover fields; no sum outgrows its field, the largest being
  // 99, 9999 and 99999999.
  uint64_t v = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFULL;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
  value = (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
  return true;
}

// A fixed-width field of 1 to 10 digits: the first width - 8 digits (when
// more than 8) padded to eight with zeros, then eight, each as one chunk.
bool FixedDigits(const char* p, size_t width, int64_t& value) {
  // Needs a width of 1 to 10, which ParsePositions checks first. "2147483647" splits into "21" and
  // "47483647", giving 21 * 100000000 + 47483647.
  uint64_t high = 0, low = 0, chunk;
  const size_t head = width > 8 ? width - 8 : width;
  chunk = 0x3030303030303030ULL;
  // The digits go to the end of the chunk, behind the "0" characters already there, so "57" is
  // read as "00000057".
  std::memcpy(reinterpret_cast<char*>(&chunk) + (8 - head), p, head);
  if (!EightDigits(chunk, width > 8 ? high : low)) return false;
  if (width > 8) {
    std::memcpy(&chunk, p + head, 8);
    if (!EightDigits(chunk, low)) return false;
    value = static_cast<int64_t>(high * 100000000ULL + low);
  } else {
    value = static_cast<int64_t>(low);
  }
  return true;
}

bool ParsePositions(std::string_view s, const IndexLimits& limits, WordEntry& entry,
                    const YieldFunction& yield) {
  const size_t width = static_cast<size_t>(limits.width);
  const size_t count = static_cast<size_t>(entry.lngFrequency);
  // Checked before the resize, so a false frequency cannot ask for more positions than the field
  // holds, nor lead the reading past its end. With width 4 and frequency 3 the field must have 12
  // characters; 13 leave a remainder and are refused.
  if (width == 0 || width > 10 || s.size() / width != count || s.size() % width != 0) return false;
  entry.positions.resize(count);
  const size_t perPiece = kYieldBytes / width;
  const char* p = s.data();
  for (size_t k = 0; k < count;) {
    if (k > 0 && yield) yield();
    for (const size_t end = std::min(count, k + perPiece); k < end; ++k, p += width) {
      int64_t v;
      if (!FixedDigits(p, width, v) || v < 1 || v > limits.maxPosition) return false;
      entry.positions[k] = static_cast<int32_t>(v);
    }
  }
  return true;
}

}  // namespace

int64_t IndexTextSize(const Engine& engine, const std::string& digest, const std::string& stamp) {
  const int width = engine.intPositionWidth;
  // Entries run from 1 to lngNumWords, so Words needs one element more than that count.
  if (width < 1 || width > 10 || engine.lngNumWords < 0 ||
      static_cast<size_t>(engine.lngNumWords) >= engine.Words.size())
    return -1;
  // A line end in the digest would push the later header lines out of place.
  if (digest.find_first_of("\r\n") != std::string::npos) return -1;
  const int64_t limit = PowerOfTen(width);
  int64_t size = static_cast<int64_t>(HeaderText(engine, digest, stamp).size());
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const WordEntry& e = engine.Words[i];
    if (!Writable(e, limit)) return -1;
    // The 4 is the stars and the 2 the CR LF. At width 4, "cat*5*2*17*00120340" takes 3 + 1 + 1 +
    // 2 + 4 + 8 + 2 = 21 bytes.
    size +=
        static_cast<int64_t>(e.strWord.size() + DecimalLength(e.lngFrequencyRank) +
                             DecimalLength(e.lngFrequency) + DecimalLength(e.lngNextByFrequency) +
                             4 + e.positions.size() * static_cast<size_t>(width) + 2);
  }
  return size;
}

bool ProduceIndexText(const Engine& engine, const std::string& digest, const std::string& stamp,
                      const std::function<bool(std::string_view)>& write,
                      const std::function<void()>& yield) {
  constexpr size_t kChunk = size_t{1} << 20;
  std::string out = HeaderText(engine, digest, stamp);
  // Room for an almost full buffer and one more piece of positions.
  out.reserve(2 * kChunk);
  for (int32_t i = 1; i <= engine.lngNumWords; ++i) {
    const WordEntry& e = engine.Words[i];
    out += e.strWord;
    out += '*';
    AppendDecimal(out, e.lngFrequencyRank);
    out += '*';
    AppendDecimal(out, e.lngFrequency);
    out += '*';
    AppendDecimal(out, e.lngNextByFrequency);
    out += '*';
    // A frequent word's positions go out a piece at a time: its line alone
    // can be many megabytes.
    const size_t count = e.positions.size();
    const size_t perPiece = kChunk / static_cast<size_t>(engine.intPositionWidth);
    for (size_t k = 0; k < count; k += perPiece) {
      AppendPositions(out, e, k, std::min(count, k + perPiece), engine.intPositionWidth);
      // After the last piece nothing is written here; the check below the line end sends it
      // together with its CR LF.
      if (out.size() >= kChunk && k + perPiece < count) {
        if (!write(out)) return false;
        out.clear();
      }
    }
    out += kCrLf;
    if (out.size() >= kChunk) {
      if (!write(out)) return false;
      out.clear();
    }
    if (yield) yield();
  }
  // Hands over the remainder, which is empty when the last entry has just been written out.
  return write(out);
}

bool ParseHeaderNumber(std::string_view text, int64_t& value) {
  return ParseCount(TrimSpaces(text), value);
}

// On false the entry may be partly filled, so the caller must discard it; ParseFrame then leaves
// its part not ok.
bool ParseEntryLine(std::string_view line, const IndexLimits& limits, WordEntry& entry,
                    const YieldFunction& yield) {
  std::string_view fields[5];
  for (int f = 0; f < 5; ++f) {
    size_t star = line.find('*');
    // Refuses a star missing before the fifth field as well as one left in it: "a*1*2*3" fails at
    // the fourth field, "a*1*2*3*4*5" at the fifth.
    if ((star == std::string_view::npos) != (f == 4)) return false;  // exactly five fields
    fields[f] = TrimSpaces(line.substr(0, star));
    line.remove_prefix(star == std::string_view::npos ? line.size() : star + 1);
  }
  int64_t rank, frequency, next;
  // Rank and next may be 0. ParseCount has capped all three numbers at 2147483647, so the casts
  // below lose nothing.
  if (fields[0].empty() || fields[0].size() > limits.maxWordLength ||
      !ParseCount(fields[1], rank) || !ParseCount(fields[2], frequency) ||
      !ParseCount(fields[3], next) || rank > limits.numWords || next > limits.numWords ||
      frequency < 1 || frequency > limits.maxPosition)
    return false;
  entry.strWord.assign(fields[0]);
  entry.strSortKey.clear();
  entry.lngFrequencyRank = static_cast<int32_t>(rank);
  entry.lngFrequency = static_cast<int32_t>(frequency);
  entry.lngNextByFrequency = static_cast<int32_t>(next);
  entry.blnIncluded = true;
  return ParsePositions(fields[4], limits, entry, yield);
}

}  // namespace quillary
