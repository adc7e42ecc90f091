// Writing and reading the 22-line state and settings file layout and its
// optional 23rd line.
#include "output/StateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "output/LineSort.h"
#include "platform/FileSystem.h"

namespace quillary {
namespace {

// Turns a SavedState into lines of text and back, and copies its values to and from the controls.
// One table, Slots, binds each line to its field, so that writing and reading follow the same
// order. Writing walks the table and hands the finished text to an atomic file write. Reading
// first splits the file into lines, then parses each into its slot and stops at the first bad one,
// with the fields before it already changed. The optional sort line stands outside the table and
// cannot make a read fail.
constexpr const char* kSaveError = "Error when attempting to save settings: ";
constexpr const char* kRestoreError = "Error when attempting to restore settings: ";
constexpr const char* kPastEnd = "Input past end of file";
constexpr const char* kTypeMismatch = "Type mismatch";
constexpr const char* kInvalidValue = "Invalid property value";
constexpr const char* kTooLarge = "File too large for a settings file";
constexpr const char* kNotAFile = "Not a regular file";

// Settings files are a few kilobytes; reading stops here so that a wrong file
// chosen by mistake (a film, a disk image) is never read whole.
constexpr size_t kMaxStateFileBytes = 16 << 20;

// Decides how strictly ReadLineInto checks a line: text takes anything, a check box takes whatever
// number the line begins with, a list index must be a whole number throughout.
enum class Kind { kText, kCheckBox, kListIndex };

// Points into a SavedState without owning it, so that object must outlive the slot. Just one of
// text and number is set, according to kind.
struct Slot {
  Kind kind;
  std::string* text = nullptr;
  int* number = nullptr;
  int lowest = 0;  // the range a number line may take
  int highest = 1;
};

Slot Text(std::string& s) {
  return {Kind::kText, &s, nullptr};
}
Slot CheckBox(int& n) {
  return {Kind::kCheckBox, nullptr, &n, 0, 1};
}
// With 19 entries the allowed range is -1 to 18, where -1 stands for no selection.
Slot ListIndex(int& n, int entries) {
  return {Kind::kListIndex, nullptr, &n, -1, entries - 1};
}

// The lines of the layout in order, each bound to its field of s.
std::array<Slot, kStateFileLines> Slots(SavedState& s) {
  // This order is the file format: moving or inserting an entry would make existing files load
  // into the wrong fields.
  return {{Text(s.files[0]),
           Text(s.files[1]),
           Text(s.files[2]),
           Text(s.files[3]),
           CheckBox(s.optCreate),
           CheckBox(s.optSearch),
           Text(s.extraStopWords),
           ListIndex(s.thresholdIndex, 19),  // "2" to "20"
           CheckBox(s.ignoreInfrequent),
           CheckBox(s.ignoreLists),
           CheckBox(s.allowHyphens),
           CheckBox(s.allowNumerals),
           CheckBox(s.warnOnOverwrite),
           CheckBox(s.saveOnQuit),
           CheckBox(s.showFrequencies),
           CheckBox(s.showLineBreaks),
           ListIndex(s.wordOrder, 2),
           ListIndex(s.contextSize, 10),  // 0 to 9
           Text(s.stopWordsFile),
           Text(s.extraKeywords),
           CheckBox(s.createIndex),
           CheckBox(s.disableOutput)}};
}

// Quotes inside the text need no escaping, because TextOfLine takes the outermost pair. A CR LF
// inside the text becomes two spaces.
std::string QuotedText(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return "\"" + text + "\"";
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string TrimBlanks(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && IsBlank(s[first])) ++first;
  while (last > first && IsBlank(s[last - 1])) --last;
  return s.substr(first, last - first);
}

// The line "say "hi"" in quotes yields say "hi". With a single quote, first and last are the same
// position, so the line is taken as it stands, quote included.
std::string TextOfLine(const std::string& line) {
  size_t first = line.find('"');
  size_t last = line.rfind('"');
  if (first == std::string::npos || last == first) return TrimBlanks(line);
  return line.substr(first + 1, last - first - 1);
}

// Basic's Val for whole numbers; values beyond the int range are clamped.
int DecimalValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long long value = 0;
  // Capping at each step keeps value * 10 far from overflow however many digits follow. The cap
  // lies above the int range, so 99999999999 stops at 4294967296 and is then clamped to
  // 2147483647.
  for (; i < text.size() && IsDigit(text[i]); ++i)
    value = std::min(value * 10 + (text[i] - '0'), 1LL << 32);
  value = negative ? -value : value;
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// At most nine digits, leading zeros included, so an accepted number always fits an int. A lone
// sign or an empty line is refused.
bool IsWholeNumber(const std::string& text) {
  std::string t = TrimBlanks(text);
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  if (i == t.size() || t.size() - i > 9) return false;
  for (; i < t.size(); ++i)
    if (!IsDigit(t[i])) return false;
  return true;
}

// Parses one line into its slot; "" on success, otherwise the reason.
std::string ReadLineInto(const std::string& line, const Slot& slot) {
  std::string text = TextOfLine(line);
  if (slot.kind == Kind::kText) {
    *slot.text = text;
    return "";
  }
  // Only list indexes are refused for not being numbers; a check-box line such as "yes" reads as 0
  // and passes.
  if (slot.kind == Kind::kListIndex && !IsWholeNumber(text)) return kTypeMismatch;
  int value = DecimalValue(text);
  // A refused value returns before the assignment, so the field keeps what it held.
  if (value < slot.lowest || value > slot.highest) return kInvalidValue;
  *slot.number = value;
  return "";
}

// Splits the start of a file into at most kStateFileLines lines ending at
// CR LF, CR or LF. "" on success, otherwise the reason.
std::string ReadLines(const std::string& path, std::vector<std::string>& lines) {
  // Only regular files: a FIFO would block the window and a device never end.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // Asked again because st holds nothing usable if the first fstat was the part that failed.
    bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    return folder ? std::strerror(EISDIR) : kNotAFile;
  }
  // From here the stream owns the descriptor, and fclose closes both.
  FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return std::strerror(errno);
  }
  std::string bytes;
  char chunk[65536];
  // The loop still runs at exactly the limit, so that one more read can tell a file of just that
  // size from a longer one.
  while (bytes.size() <= kMaxStateFileBytes) {
    size_t n = std::fread(chunk, 1, sizeof chunk, file);
    bytes.append(chunk, n);
    if (n < sizeof chunk) break;
  }
  bool failed = std::ferror(file);
  // Saved now, because fclose may overwrite errno.
  int readErrno = errno;
  std::fclose(file);
  if (failed) return std::strerror(readErrno ? readErrno : EIO);
  bool cut = bytes.size() > kMaxStateFileBytes;
  if (cut) bytes.resize(kMaxStateFileBytes);

  size_t start = 0;
  // One line more than the fixed layout is collected, for the optional sort line.
  while (start < bytes.size() && lines.size() < kStateFileLines + 1) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      if (cut) break;  // the line goes on past what was read
      end = bytes.size();
    }
    // Empty lines are kept, since a value is known only by its line number. A line break at the
    // very end of the file adds no extra line.
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++start;
  }
  // An oversized file is accepted when the needed lines were found in the part that was read.
  if (cut && lines.size() < kStateFileLines) return kTooLarge;
  return "";
}

// The line after the 22 of older builds: an unreadable one is ignored, as
// those builds ignore it.
void ReadSortLine(const std::vector<std::string>& lines, SavedState& values) {
  // Parsed into a local so that a missing or bad line resets the sort to 0 instead of leaving the
  // caller's earlier value. A valid -1 also becomes 0.
  int sort = 0;
  if (lines.size() > kStateFileLines &&
      !ReadLineInto(lines[kStateFileLines], ListIndex(sort, kLineSortEntries)).empty())
    sort = 0;
  values.sortLines = std::max(sort, 0);
}

}  // namespace

std::string FormatStateFile(const SavedState& values) {
  // Slots needs fields it could write to, so the const values are copied first.
  SavedState copy = values;
  std::string out;
  for (const Slot& slot : Slots(copy)) {
    out += slot.kind == Kind::kText ? QuotedText(*slot.text) : std::to_string(*slot.number);
    out += "\r\n";
  }
  if (values.sortLines != 0) out += std::to_string(values.sortLines) + "\r\n";
  return out;
}

bool WriteStateFile(const std::string& path, const SavedState& values, std::string& error) {
  std::string reason;
  int number = 0;
  if (WriteFileAtomically(path, FormatStateFile(values), reason, number)) {
    error.clear();
    return true;
  }
  error = kSaveError + reason;
  return false;
}

bool ReadStateFile(const std::string& path, SavedState& values, int& linesRead,
                   std::string& error) {
  linesRead = 0;
  error.clear();
  std::vector<std::string> lines;
  std::string reason = ReadLines(path, lines);
  if (reason.empty()) {
    // The slots point straight into the caller's values, which is why a failed read leaves them
    // partly updated.
    std::array<Slot, kStateFileLines> slots = Slots(values);
    for (; linesRead < kStateFileLines; ++linesRead) {
      if (static_cast<size_t>(linesRead) >= lines.size()) {
        reason = kPastEnd;
        break;
      }
      // linesRead goes up only after a line is accepted: if the fifth line is bad, it stays at 4.
      reason = ReadLineInto(lines[linesRead], slots[linesRead]);
      if (!reason.empty()) break;
    }
  }
  if (reason.empty()) {
    // Reached only when all fixed lines were good; after a failure sortLines is left alone.
    ReadSortLine(lines, values);
    return true;
  }
  error = kRestoreError + reason;
  return false;
}

// Stricter than reading, which lets -1 through for the word order and context size.
bool HasValidComboIndexes(const SavedState& values) {
  return values.wordOrder >= 0 && values.wordOrder <= 1 && values.contextSize >= 0 &&
         values.contextSize <= 9 && values.sortLines >= 0 && values.sortLines < kLineSortEntries;
}

SavedState FirstStartState() {
  return SavedState{};
}

// Built on the first-start values, so file names, extra words and the line sort are reset too.
SavedState ReinitializedState(const SavedState& current) {
  SavedState s = FirstStartState();
  s.allowHyphens = 1;
  s.warnOnOverwrite = current.warnOnOverwrite;
  s.saveOnQuit = current.saveOnQuit;
  s.createIndex = current.createIndex;
  return s;
}

// A new SavedState field must be added here and in CopySavedStateToControls, or it is lost in one
// direction.
SavedState SavedStateFromControls(const Controls& c, const std::string& stopWordsFile) {
  SavedState s;
  s.files = c.txbFile;
  // The control is a single flag but the file has two lines, so exactly one of the pair is written
  // as 1.
  s.optCreate = c.optCreate ? 1 : 0;
  s.optSearch = c.optCreate ? 0 : 1;
  s.extraStopWords = c.txbExtraStopWords;
  s.thresholdIndex = c.cboThresholdFrequency;
  s.ignoreInfrequent = c.chkIgnoreInfrequentWords;
  s.ignoreLists = c.chkIgnoreLists;
  s.allowHyphens = c.chkAllowWordsWithHyphens;
  s.allowNumerals = c.chkAllowWordsWithNumerals;
  s.warnOnOverwrite = c.chkWarnOnOverwrite;
  s.saveOnQuit = c.chkSaveStateOnQuit;
  s.showFrequencies = c.chkFrequencies;
  s.showLineBreaks = c.chkShowLineBreaks;
  s.wordOrder = c.cboWordOrder;
  s.contextSize = c.cboContextSize;
  s.stopWordsFile = stopWordsFile;
  s.extraKeywords = c.txbExtraKeywords;
  s.createIndex = c.chkCreateIndexFile;
  s.disableOutput = c.chkDisable;
  s.sortLines = c.cboSortLines;
  return s;
}

void CopySavedStateToControls(const SavedState& s, Controls& c, bool applyMode) {
  c.txbFile = s.files;
  if (applyMode && s.optSearch == 1)
    c.optCreate = false;
  else if (applyMode && s.optCreate == 1)
    c.optCreate = true;
  c.txbExtraStopWords = s.extraStopWords;
  c.cboThresholdFrequency = s.thresholdIndex;
  c.chkIgnoreInfrequentWords = s.ignoreInfrequent;
  c.chkIgnoreLists = s.ignoreLists;
  c.chkAllowWordsWithHyphens = s.allowHyphens;
  c.chkAllowWordsWithNumerals = s.allowNumerals;
  c.chkWarnOnOverwrite = s.warnOnOverwrite;
  c.chkSaveStateOnQuit = s.saveOnQuit;
  c.chkFrequencies = s.showFrequencies;
  c.chkShowLineBreaks = s.showLineBreaks;
  c.cboWordOrder = s.wordOrder;
  c.cboContextSize = s.contextSize;
  c.txbStopWordsFile = s.stopWordsFile;
  c.txbExtraKeywords = s.extraKeywords;
  c.chkCreateIndexFile = s.createIndex;
  c.chkDisable = s.disableOutput;
  c.cboSortLines = s.sortLines;
}

}  // namespace quillary
