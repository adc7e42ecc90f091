// The options table of quillary-cli.
#include "cli/Options.h"

#include <algorithm>
#include <functional>

#include "run/ListingExport.h"

namespace quillary::cli {
namespace {

// Turns the arguments into CliOptions and makes the help text, both from one static table of
// entries, so an entry added there is parsed and documented together. ParseOptions finds each
// option's entry and calls its apply function, which stores the value and returns an error text,
// empty for success. Rules that involve several options are checked after the loop, when the order
// in which they were given no longer matters. HelpText walks the same table twice, first to
// measure the option names and then to print them beside their wrapped descriptions.
struct Option {
  const char* shortName;  // may be null
  const char* longName;
  const char* argument;  // null for a flag
  const char* help;
  // Applies the option; returns an error text for a bad value.
  std::function<std::string(CliOptions&, const std::string&)> apply;
};

// Accepts plain digits only, so signs and spaces fail. The limit of three characters keeps
// std::stoi from overflowing: "007" gives 7, but "0007" is refused. The value is stored before the
// range check, so "12" for a range of 0 to 9 leaves 12 in value and returns false; callers must go
// by the result, not by whether value is set.
bool ParseInt(const std::string& text, int low, int high, std::optional<int>& value) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoi(text);
  return *value >= low && *value <= high;
}

// Returns an empty text for an allowed value, which apply passes on as success. Otherwise the
// names are joined with bars, as in "--order takes alpha|freq, not 'size'".
std::string OneOf(const std::string& value, std::initializer_list<const char*> allowed,
                  const char* option) {
  for (const char* a : allowed)
    if (value == a) return "";
  std::string list;
  for (const char* a : allowed) list += std::string(list.empty() ? "" : "|") + a;
  return std::string(option) + " takes " + list + ", not '" + value + "'";
}

const std::vector<Option>& Table() {
  // Built on the first call and kept until the program ends, so the pointers that Find returns
  // into it stay valid. The order of the entries is also their order in the help.
  static const std::vector<Option> table = {
      {"-o", "--output", "FILE",
       "concordance or search-results file; \"-\" = stdout. Default: create mode the "
       "input's name with xqv.conc.txt, search mode stdout",
       [](CliOptions& o, const std::string& v) {
         o.output = v;
         return std::string();
       }},
      {nullptr, "--search", "\"KEYWORDS\"", "search mode, typed keywords (* ? # +)",
       [](CliOptions& o, const std::string& v) {
         o.search = v;
         return std::string();
       }},
      {nullptr, "--keywords-file", "FILE", "search mode, keywords file",
       [](CliOptions& o, const std::string& v) {
         o.keywordsFile = v;
         return std::string();
       }},
      {nullptr, "--order", "alpha|freq", "word order, default alpha",
       [](CliOptions& o, const std::string& v) {
         // Anything but "freq" stores 0 here, even a wrong word, but the text from OneOf then ends
         // the parsing with an error.
         o.order = v == "freq" ? 1 : 0;
         return OneOf(v, {"alpha", "freq"}, "--order");
       }},
      {nullptr, "--context", "N", "words of context on either side, 0..9, default 5",
       [](CliOptions& o, const std::string& v) {
         return ParseInt(v, 0, 9, o.context) ? "" : "--context takes a number from 0 to 9";
       }},
      {nullptr, "--sort-lines", "ORDER",
       "order of a word's lines: position (in the document, the default), or L1, L2, L3, R1, "
       "R2, R3 by the 1st, 2nd or 3rd word to the left (L) or right (R) of the keyword",
       [](CliOptions& o, const std::string& v) {
         LineSort sort;
         // LineSortFromName decides; OneOf only words the error. Its list must not hold a name
         // that LineSortFromName refuses, because the empty text would then count as success with
         // sortLines left unset.
         if (!LineSortFromName(v, sort))
           return OneOf(v, {"position", "L1", "L2", "L3", "R1", "R2", "R3"}, "--sort-lines");
         o.sortLines = static_cast<int>(sort);
         return std::string();
       }},
      {nullptr, "--no-frequencies", nullptr, "do not show frequencies (shown by default)",
       [](CliOptions& o, const std::string&) {
         // A stored false is not the same as unset: unset would keep the value of the settings
         // file.
         o.frequencies = false;
         return std::string();
       }},
      {nullptr, "--line-breaks", nullptr, "show line breaks",
       [](CliOptions& o, const std::string&) {
         o.lineBreaks = true;
         return std::string();
       }},
      {nullptr, "--stop-words", "WHICH",
       "stop words: auto (by the document's language, the default), none, a FILE, or the "
       "list of en, de, es, pt, it, fr or all",
       [](CliOptions& o, const std::string& v) {
         o.stopWords = v;
         return v.empty() ? "--stop-words needs a value" : "";
       }},
      {nullptr, "--extra-stop-words", "\"WORDS\"", "extra stop words, separated by spaces",
       [](CliOptions& o, const std::string& v) {
         // An empty value is accepted here, unlike for --stop-words, and counts as set.
         o.extraStopWords = v;
         return std::string();
       }},
      {nullptr, "--hyphens", nullptr, "allow words with hyphens",
       [](CliOptions& o, const std::string&) {
         o.hyphens = true;
         return std::string();
       }},
      {nullptr, "--numerals", nullptr, "allow words with digits",
       [](CliOptions& o, const std::string&) {
         o.numerals = true;
         return std::string();
       }},
      {nullptr, "--min-frequency", "N", "ignore words occurring fewer than N times, 2..20",
       [](CliOptions& o, const std::string& v) {
         return ParseInt(v, 2, 20, o.minFrequency) ? ""
                                                   : "--min-frequency takes a number from 2 to 20";
       }},
      {nullptr, "--skip-lists", nullptr, "skip lists in HTML files",
       [](CliOptions& o, const std::string&) {
         o.skipLists = true;
         return std::string();
       }},
      {nullptr, "--encoding", "auto|utf8|ansi",
       "how to read a text file; auto: as screening decides",
       [](CliOptions& o, const std::string& v) {
         o.encoding = v;
         return OneOf(v, {"auto", "utf8", "ansi"}, "--encoding");
       }},
      {nullptr, "--index", nullptr, "also write the index file (create mode)",
       [](CliOptions& o, const std::string&) {
         o.writeIndex = true;
         return std::string();
       }},
      {nullptr, "--use-index", nullptr, "use the input's valid index file if there is one",
       [](CliOptions& o, const std::string&) {
         o.useIndex = true;
         return std::string();
       }},
      {nullptr, "--export", "FILE",
       "also export the listing's lines, one record each (.csv, .tsv or .jsonl); \"-\" = "
       "stdout. Without -o no listing file is written",
       [](CliOptions& o, const std::string& v) {
         // An empty exportFile means that no export was asked for, so an empty value has to be an
         // error, or the option would be dropped silently. The same holds for --word-list and
         // --plot.
         o.exportFile = v;
         return v.empty() ? "--export needs a file name" : "";
       }},
      {nullptr, "--word-list", "FILE",
       "also export the word list: every word, its frequency and rank, listed or why not",
       [](CliOptions& o, const std::string& v) {
         o.wordListFile = v;
         return v.empty() ? "--word-list needs a file name" : "";
       }},
      {nullptr, "--export-format", "FORMAT",
       "format of the exports: csv, tsv or jsonl; default by the file's extension (csv for "
       "stdout)",
       [](CliOptions& o, const std::string& v) {
         o.exportFormat = v;
         return OneOf(v, {"csv", "tsv", "jsonl"}, "--export-format");
       }},
      {nullptr, "--csv-bom", nullptr,
       "begin a CSV export with a UTF-8 signature (for spreadsheets)",
       [](CliOptions& o, const std::string&) {
         o.csvBom = true;
         return std::string();
       }},
      {nullptr, "--settings", "FILE", "start from a settings (.qst) or state file",
       [](CliOptions& o, const std::string& v) {
         o.settingsFile = v;
         return std::string();
       }},
      {nullptr, "--no-overwrite", nullptr, "keep an existing output file (default: overwrite)",
       [](CliOptions& o, const std::string&) {
         o.noOverwrite = true;
         return std::string();
       }},
      {nullptr, "--plot", "FILE.svg",
       "also write the dispersion plot of the search keywords (search mode) or of the most "
       "frequent listed words (create mode) as an SVG file",
       [](CliOptions& o, const std::string& v) {
         o.plotFile = v;
         return v.empty() ? "--plot needs a file name" : "";
       }},
      {nullptr, "--plot-words", "N", "words in a create-mode plot, 1..100, default 10",
       [](CliOptions& o, const std::string& v) {
         return ParseInt(v, 1, 100, o.plotWords) ? "" : "--plot-words takes a number from 1 to 100";
       }},
      {"-q", "--quiet", nullptr, "no progress; otherwise a progress bar on a terminal",
       [](CliOptions& o, const std::string&) {
         o.quiet = true;
         return std::string();
       }},
      {nullptr, "--report-yields", nullptr,
       "at the end, print the largest time the window would have gone unserved",
       [](CliOptions& o, const std::string&) {
         o.reportYields = true;
         return std::string();
       }},
      {nullptr, "--report-times", nullptr,
       "at the end, print how long taking the input (with an index file's check) and the run "
       "took",
       [](CliOptions& o, const std::string&) {
         o.reportTimes = true;
         return std::string();
       }},
      {"-h", "--help", nullptr, "show this help and exit",
       [](CliOptions& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
      {nullptr, "--version", nullptr, "show the version and exit",
       [](CliOptions& o, const std::string&) {
         o.version = true;
         return std::string();
       }},
  };
  return table;
}

// Each export has a format, and the standard output takes one file at most.
bool CheckExports(const CliOptions& options, std::string& error) {
  // Counts the outputs bound for stdout. Without -o a search lists there, unless an export is
  // asked for, which suppresses the listing. So "--search x --word-list -" counts 1 and passes,
  // while adding "-o -" makes it 2 and fails below.
  int toStdout = options.output && *options.output == "-" ? 1 : 0;
  if (!options.output && options.SearchMode() && !options.Exports()) toStdout = 1;
  for (const std::string* file : {&options.exportFile, &options.wordListFile}) {
    if (file->empty()) continue;
    // Only receives the result of the test; FormatFor works the format out again when the file is
    // written.
    ExportFormat format;
    if (*file == "-")
      ++toStdout;
    else if (!options.exportFormat && !ExportFormatFromPath(*file, format)) {
      error = "cannot tell the format of '" + *file +
              "' from its extension (.csv, .tsv, .jsonl); give --export-format";
      return false;
    }
  }
  // "-" is left out because the stdout count covers it. An unset output compares unequal to any
  // file name, so a missing -o cannot match.
  if (!options.exportFile.empty() && options.exportFile != "-" &&
      (options.exportFile == options.wordListFile || options.exportFile == options.output)) {
    error = "--export and " +
            std::string(options.exportFile == options.wordListFile ? "--word-list" : "-o") +
            " name the same file";
    return false;
  }
  if (!options.wordListFile.empty() && options.wordListFile != "-" &&
      options.wordListFile == options.output) {
    error = "--word-list and -o name the same file";
    return false;
  }
  if (toStdout > 1) {
    error = "only one of the listing, --export and --word-list can go to stdout";
    return false;
  }
  return true;
}

// Names must match whole, so "-ofile" finds nothing. The null test comes first because comparing a
// string with a null pointer is undefined.
const Option* Find(const std::string& name) {
  for (const auto& o : Table())
    if (name == o.longName || (o.shortName && name == o.shortName)) return &o;
  return nullptr;
}

}  // namespace

// Returns false at the first problem, with options possibly half filled by the arguments before
// it.
bool ParseOptions(const std::vector<std::string>& args, CliOptions& options, std::string& error) {
  std::vector<std::string> inputs;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // Everything after "--" is an input, even a name that begins with a dash.
    if (arg == "--") {
      inputs.insert(inputs.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    // A lone "-" is too short to be an option and counts as an input, as does an empty argument.
    if (arg.size() < 2 || arg[0] != '-') {
      inputs.push_back(arg);
      continue;
    }
    std::string value;
    // Tells "--export=" from "--export": the first passes an empty value to apply, the second
    // takes the next argument.
    bool hasInlineValue = false;
    // Only long options are split, at the first equals sign: "--search=a=b" gives the value "a=b",
    // while "-o=x" stays whole and is unknown.
    if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInlineValue = true;
    }
    const Option* option = Find(arg);
    if (!option) {
      error = "unknown option " + arg;
      return false;
    }
    if (option->argument && !hasInlineValue) {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return false;
      }
      // Taken as it stands, even with a leading dash, which is what lets "-o -" mean stdout.
      // Advancing i keeps the loop from reading the value again as an input.
      value = args[++i];
    } else if (!option->argument && hasInlineValue) {
      error = arg + " takes no value";
      return false;
    }
    // A repeated option simply applies again, so "--context 3 --context 5" ends with 5.
    error = option->apply(options, value);
    if (!error.empty()) return false;
  }
  // Help and version need no input file, so they return before the checks below. A bad option
  // anywhere on the line has already failed in the loop.
  if (options.help || options.version) return true;
  if (inputs.size() != 1) {
    error = inputs.empty() ? "no input file given" : "only one input file can be given";
    return false;
  }
  options.input = inputs.front();
  // An empty --search beside --keywords-file searches the file's keywords only,
  // as the window does with an empty keywords box.
  if (options.search && options.search->empty() && options.keywordsFile.empty()) {
    error = "--search needs keywords";
    return false;
  }
  if (options.plotWords && options.plotFile.empty()) {
    error = "--plot-words needs --plot";
    return false;
  }
  if (options.plotWords && options.SearchMode()) {
    error = "--plot-words is for a concordance; a search plots its keywords";
    return false;
  }
  if (!CheckExports(options, error)) return false;
  if (options.writeIndex && options.SearchMode()) {
    error = "--index writes the index file of a concordance, not of a search";
    return false;
  }
  return true;
}

namespace {

constexpr size_t kHelpWidth = 80;

// "  -o, --output=FILE" or "      --hyphens".
std::string OptionNames(const Option& o) {
  // The six spaces are as wide as "  -o, ", so the long names line up with or without a short one.
  std::string names = o.shortName ? std::string("  ") + o.shortName + ", " : "      ";
  names += o.longName;
  if (o.argument) names += std::string("=") + o.argument;
  return names;
}

// text wrapped at spaces into lines of at most width characters.
std::vector<std::string> WrapText(const std::string& text, size_t width) {
  // Starting with one empty line keeps lines.back() valid and gives an empty text one line, so its
  // option name would still be printed.
  std::vector<std::string> lines(1);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // The 1 is the space before the word. At width 10, "show line" takes 9 and "breaks" would make
    // 16, so it starts a new line. A word longer than the width gets its own line uncut.
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width)
      lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    at = end + 1;
  }
  return lines;
}

}  // namespace

std::string HelpText() {
  std::string text =
      "Usage: quillary-cli [OPTION]... INPUT\n"
      "Makes the keyword-in-context concordance of INPUT (a .txt, .docx or HTML file),\n"
      "or searches it for keywords, exactly as the Quillary desktop program does.\n\n"
      "Options:\n";
  // The texts start in one column, two spaces after the longest option.
  size_t column = 0;
  // The longest name, that of --extra-stop-words with its argument, has 32 characters, so the
  // column is 34 and 46 remain for the text. The column must stay below kHelpWidth, because the
  // subtraction in the WrapText call is unsigned and would wrap round to a huge width.
  for (const auto& o : Table()) column = std::max(column, OptionNames(o).size() + 2);
  for (const auto& o : Table()) {
    std::string names = OptionNames(o);
    names.resize(column, ' ');
    std::string indent;
    for (const std::string& line : WrapText(o.help, kHelpWidth - column)) {
      // indent is empty only for an entry's first line, which gets the padded names; later lines
      // get blanks of the same width.
      text += (indent.empty() ? names : indent) + line + "\n";
      indent.assign(column, ' ');
    }
  }
  text +=
      "\nExit status: 0 when the file was written (also for \"No result\"), 1 when the\n"
      "input, the output or a word list was refused or a write failed (the index\n"
      "file's too), 2 for bad usage.\n";
  return text;
}

}  // namespace quillary::cli
