// The command-line options: one table that parses them and makes --help.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillary::cli {

struct CliOptions {
  std::string input;
  std::optional<std::string> output;  // "-" = stdout
  std::optional<std::string> search;  // typed keywords (UTF-8)
  std::string keywordsFile;
  // Unset options keep the value of the settings file, or the first-start value.
  std::optional<int> order;    // 0 alpha, 1 freq
  std::optional<int> context;  // 0..9
  std::optional<bool> frequencies;
  std::optional<bool> lineBreaks;
  std::optional<std::string> stopWords;       // auto|none|FILE|en|de|es|pt|it|fr|all
  std::optional<std::string> extraStopWords;  // UTF-8
  bool hyphens = false;
  bool numerals = false;
  std::optional<int> minFrequency;  // 2..20
  bool skipLists = false;
  std::string encoding = "auto";  // auto|utf8|ansi
  bool writeIndex = false;
  bool useIndex = false;
  std::string settingsFile;
  bool noOverwrite = false;
  std::string plotFile;          // --plot: the dispersion plot's SVG file
  std::optional<int> plotWords;  // --plot-words: create mode's number of words
  bool quiet = false;
  std::optional<int> sortLines;             // cboSortLines
  std::string exportFile;                   // "-" = stdout
  std::string wordListFile;                 // "-" = stdout
  std::optional<std::string> exportFormat;  // csv|tsv|jsonl; else by extension
  bool csvBom = false;
  bool reportYields = false;
  bool reportTimes = false;
  bool help = false;
  bool version = false;

  bool SearchMode() const { return search.has_value() || !keywordsFile.empty(); }
  bool Exports() const { return !exportFile.empty() || !wordListFile.empty(); }
};

// Parses argv. On bad usage returns false with a message naming the problem.
bool ParseOptions(const std::vector<std::string>& args, CliOptions& options, std::string& error);

// The --help text, made from the same table.
std::string HelpText();

}  // namespace quillary::cli
