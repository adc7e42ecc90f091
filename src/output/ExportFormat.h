// The formats a listing or word list is exported in, and the writing of one
// record in them. Texts given here are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillary {

// CSV as RFC 4180 has it (comma, fields with a comma, quote or line end in
// double quotes, quotes doubled, CR LF); TSV (tabs and line ends inside a
// field become spaces, LF); JSON Lines (one object a line, LF).
enum class ExportFormat { kCsv, kTsv, kJsonLines };

// "csv", "tsv" or "jsonl"; false for any other name.
bool ExportFormatFromName(std::string_view name, ExportFormat& format);
// From the file name's extension (.csv, .tsv, .jsonl, any case); false for
// another one.
bool ExportFormatFromPath(std::string_view path, ExportFormat& format);

// One record after the other: Begin, a value per field name in order, End.
class RecordWriter {
 public:
  RecordWriter(ExportFormat format, std::vector<std::string> names);
  // The first line of a CSV or TSV file: the field names. Empty for JSON Lines.
  std::string HeaderLine() const;
  void Begin(std::string& out);
  void Text(std::string& out, std::string_view utf8);
  // A number, as its digits (a JSON number, a bare CSV field).
  void Number(std::string& out, std::string_view digits);
  void Number(std::string& out, long long value) { Number(out, std::to_string(value)); }
  void Boolean(std::string& out, bool value) { Number(out, value ? "true" : "false"); }
  // No value: an empty field, a JSON null.
  void Null(std::string& out) { Number(out, format_ == ExportFormat::kJsonLines ? "null" : ""); }
  void End(std::string& out);

 private:
  void Separate(std::string& out);
  ExportFormat format_;
  std::vector<std::string> names_;
  size_t field_ = 0;
};

// The escaping of the three formats, one field of text.
void AppendCsvField(std::string& out, std::string_view text);
void AppendTsvField(std::string& out, std::string_view text);
// A JSON string, quotes included: the quote, the backslash and the control
// characters escaped; other bytes (UTF-8) as they are.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace quillary
