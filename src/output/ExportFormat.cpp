// CSV, TSV and JSON Lines records. The JSON escaping is our own: it escapes
// exactly what RFC 8259 requires, which the tests check with Python's json.
#include "output/ExportFormat.h"

#include <cassert>

namespace quillary {

namespace {

// Changes only the bytes A to Z, so the result does not depend on the locale and the bytes of
// UTF-8 letters beyond ASCII pass through as they are.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return lower;
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size is tested first: with a text shorter than end the unsigned difference would wrap and
  // substr would throw.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

const char* LineEnd(ExportFormat format) {
  return format == ExportFormat::kCsv ? "\r\n" : "\n";
}

}  // namespace

// Names match in lower case only; on false, format keeps the value it had.
bool ExportFormatFromName(std::string_view name, ExportFormat& format) {
  if (name == "csv")
    format = ExportFormat::kCsv;
  else if (name == "tsv")
    format = ExportFormat::kTsv;
  else if (name == "jsonl")
    format = ExportFormat::kJsonLines;
  else
    return false;
  return true;
}

bool ExportFormatFromPath(std::string_view path, ExportFormat& format) {
  std::string lower = LowerAscii(path);
  // The dot is part of the match: "Notes.CSV" gives kCsv, "notescsv" gives false.
  for (const char* name : {"csv", "tsv", "jsonl"})
    if (EndsWith(lower, std::string(".") + name)) return ExportFormatFromName(name, format);
  return false;
}

void AppendCsvField(std::string& out, std::string_view text) {
  // Without one of these characters the field goes out bare; with one, say "hi" becomes "say
  // ""hi""".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendTsvField(std::string& out, std::string_view text) {
  for (char c : text) out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

void AppendJsonString(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test below
    // 0x20; as unsigned they reach the last branch.
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

RecordWriter::RecordWriter(ExportFormat format, std::vector<std::string> names)
    : format_(format), names_(std::move(names)) {}

std::string RecordWriter::HeaderLine() const {
  if (format_ == ExportFormat::kJsonLines) return "";
  std::string line;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (i > 0) line += format_ == ExportFormat::kCsv ? ',' : '\t';
    line += names_[i];
  }
  return line + LineEnd(format_);
}

void RecordWriter::Begin(std::string& out) {
  field_ = 0;
  if (format_ == ExportFormat::kJsonLines) out += '{';
}

// Runs before each value, Null and Boolean included, as those go through Number. It writes what
// stands between two values and, for JSON Lines, the field's name: the third field of the word
// list starts with ,"rank": there and with a bare comma in CSV.
void RecordWriter::Separate(std::string& out) {
  assert(field_ < names_.size() && "a value for each field, no more");
  if (format_ == ExportFormat::kJsonLines) {
    if (field_ > 0) out += ',';
    AppendJsonString(out, names_[field_]);
    out += ':';
  } else if (field_ > 0) {
    out += format_ == ExportFormat::kCsv ? ',' : '\t';
  }
  ++field_;
}

void RecordWriter::Text(std::string& out, std::string_view utf8) {
  Separate(out);
  switch (format_) {
    case ExportFormat::kCsv:
      AppendCsvField(out, utf8);
      break;
    case ExportFormat::kTsv:
      AppendTsvField(out, utf8);
      break;
    case ExportFormat::kJsonLines:
      AppendJsonString(out, utf8);
      break;
  }
}

// The digits are neither quoted nor escaped, so they must already be valid in the format. Empty
// digits still count as a field, which keeps the later columns in place.
void RecordWriter::Number(std::string& out, std::string_view digits) {
  Separate(out);
  out.append(digits);
}

void RecordWriter::End(std::string& out) {
  assert(field_ == names_.size() && "every field has its value");
  if (format_ == ExportFormat::kJsonLines) out += '}';
  out += LineEnd(format_);
}

}  // namespace quillary
