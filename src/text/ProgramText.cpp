// Loader and lookup of the program-text file. The file format is ours and is
// described at the top of data/xqv.dat: "N=text" per line, "#" comments.
#include "text/ProgramText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>

namespace quillary {
namespace {

constexpr size_t kMaxTextLength = 1024;
constexpr int kMaxTexts = 4000;
constexpr int kMaxTextNumber = 32767;  // texts are looked up by a 16-bit number

// The one table behind all lookups, built on first use. It is handed out by reference without a
// lock, so a load must not overlap with lookups on other threads.
std::map<int, std::string>& Table() {
  static std::map<int, std::string> table;
  return table;
}

// Reads the whole file; returns false with a code on failure.
bool ReadFileBytes(const std::string& path, std::string& bytes, int& code) {
  // Stands for every failure up to fdopen; only a failed read changes it to -7.
  code = -1;
  // Only regular files: a FIFO would block the start and a device never end.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  FILE* f = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "rb") : nullptr;
  // Without a stream the descriptor is still ours to close; once fdopen succeeds, fclose closes
  // both.
  if (!f) {
    ::close(fd);
    return false;
  }
  char buffer[16384];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  // fread returns 0 at the end of the file and on an error alike, so the stream must be asked
  // before it is closed.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    code = -7;
    return false;
  }
  return true;
}

bool IsBlankLine(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

// Parses "N=text"; returns false when the line has no number or no "=".
bool ParseLine(const std::string& line, int& number, std::string& text) {
  // The line must not be blank, or i would be npos; LoadProgramText skips blank lines before
  // calling.
  size_t i = line.find_first_not_of(" \t");
  size_t start = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  // At most five digits, so std::stoi cannot overflow; the range is checked at the end.
  if (i == start || i - start > 5) return false;
  number = std::stoi(line.substr(start, i - start));
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i >= line.size() || line[i] != '=') return false;
  // Everything after "=" is kept as it stands, including leading and trailing spaces.
  text = line.substr(i + 1);
  return number >= 1 && number <= kMaxTextNumber;
}

}  // namespace

int LoadProgramText(const std::string& path) {
  // Cleared before anything can fail, and refilled only after the whole file has parsed, so an
  // early return leaves no partial table.
  Table().clear();
  std::string bytes;
  int code = 0;
  if (!ReadFileBytes(path, bytes, code)) return code;
  if (bytes.empty()) return -6;

  std::map<int, std::string> table;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(pos, end - pos);
    pos = end;
    // CR LF counts as one line end, as does a lone CR or LF, so the line numbers in failure codes
    // match the file.
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
    ++lineNumber;

    if (IsBlankLine(line) || line[line.find_first_not_of(" \t")] == '#') continue;
    int number = 0;
    std::string text;
    if (!ParseLine(line, number, text) || text.empty()) return -500 - lineNumber;
    if (text.size() > kMaxTextLength) return -1000 - lineNumber;
    if (table.count(number)) return -1500 - lineNumber;
    // Tested before inserting, so exactly kMaxTexts texts are accepted and the next one fails.
    if (static_cast<int>(table.size()) >= kMaxTexts) return -3;
    table.emplace(number, std::move(text));
  }
  if (table.empty()) return 0;
  Table() = std::move(table);
  return static_cast<int>(Table().size());
}

std::string ProgramTextLoadFailureMessage(int code, const std::string& path) {
  // Puts a space before a number that has no minus sign, as the messages end in "line" without
  // one.
  auto withSign = [](int n) { return n >= 0 ? " " + std::to_string(n) : std::to_string(n); };
  switch (code) {
    case 0:
      return "No program text was read.";
    case -1:
      return "Cannot open file containing program text.\r\n" + path;
    case -2:
      return "Particular memory allocation error.";
    case -3:
      return "Too much program text.";
    case -4:
      return "Text not recovered.";
    case -6:
      return "File is empty.";
    case -7:
      return "Error reading file.";
    case -8:
      return "General memory allocation error.";
    default:
      break;
  }
  if (code < -1500) return "Duplicate in program text at line" + withSign(-(code + 1500)) + ".";
  if (code <= -1001) return "String too long at line" + withSign(-(code + 1000)) + ".";
  if (code <= -501) return "Missing string at line" + withSign(-(code + 500)) + ".";
  return "Error " + std::to_string(code);
}

std::string ProgramText(int n) {
  // find() leaves the table unchanged for an unknown number, where operator[] would insert an
  // empty text.
  auto it = Table().find(n);
  if (it == Table().end() || it->second == "~") return "";
  return it->second;
}

namespace {
// Continues behind each inserted text, so a replacement that contains from is not expanded again.
// from must not be empty.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
}
}  // namespace

std::string FillProgramTextPlaceholders(std::string text, const std::string (&args)[5]) {
  if (text.find('^') == std::string::npos && text.find("[r") == std::string::npos) return text;
  // Filled even when the argument is empty, which removes the placeholder.
  ReplaceAll(text, "[r1]", args[0]);
  bool allGiven = true;
  for (int k = 2; k <= 5; ++k) {
    allGiven = allGiven && !args[k - 1].empty();
    // Stops at the first empty argument: with arguments 2 and 4 given but 3 empty, [r2] is filled
    // while [r3] and [r4] stay in the text.
    if (!allGiven) break;
    ReplaceAll(text, "[r" + std::to_string(k) + "]", args[k - 1]);
  }
  // Runs after the arguments are in, so a "^" inside one becomes a line end too.
  ReplaceAll(text, "^", "\r\n");
  return text;
}

std::string ProgramTextFormat(int n, const std::string& r1, const std::string& r2,
                              const std::string& r3, const std::string& r4, const std::string& r5) {
  const std::string args[5] = {r1, r2, r3, r4, r5};
  return FillProgramTextPlaceholders(ProgramText(n), args);
}

}  // namespace quillary
