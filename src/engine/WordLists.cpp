// Reading the stop-words and keywords files, parsing the typed keywords and
// extra stop words, and erasing and listing the lists.
#include "engine/WordLists.h"

#include <algorithm>
#include <string_view>

#include "engine/Progress.h"
#include "engine/RunButton.h"
#include "engine/StringLists.h"
#include "engine/StringTests.h"
#include "engine/WordScanner.h"
#include "input/NotRegularFile.h"
#include "input/ReadFileLines.h"
#include "input/Screening.h"
#include "input/TextOps.h"
#include "platform/FileSystem.h"
#include "platform/NumberFormat.h"
#include "text/ProgramText.h"

namespace quillary {

namespace {

// Turns list files and typed text into the engine's word lists, without duplicates. For a file,
// the Attempt functions lock the controls around the read, ReadListFileWords checks and screens
// it, ReadWordListFile drops comments and blank lines, and SortUnique orders the words before they
// replace the engine's list. Lists are 1-based with an empty element 0, so a count is also the
// last index. Events run between lines, and a set blnStop ends the read. Typed keywords and extra
// stop words have their own clean-up and character checks, which follow the hyphen and numeral
// check boxes.
constexpr int64_t kStoppableFileSize = 20480;  // longer files show the "Stop" caption
const std::string kCrLf = "\r\n";

// What differs between reading the stop-words file and the keywords file.
struct ListFile {
  // A reference to the engine's own path field, so trimming it here changes what the engine keeps
  // and later shows.
  std::string& path;
  int missingText;  // program text of the "file not found" prompt
  int readingText;  // program text of the progress line
  const char* stoppedText;
  const char* errorTitle;
  const char* errorWhat;
  const char* what;  // the file, as a refusal names it
};

bool StartsWith(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && text.substr(0, head.size()) == head;
}
bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The refusal of a list file that is not there, or is no regular file.
void ShowUnusableListFile(Engine& engine, const ListFile& file) {
  // An empty kind means no special file was recognised at the path, so the user gets the "not
  // found" prompt instead.
  std::string kind = NonRegularFileKind(file.path);
  if (kind.empty())
    engine.ui->MessageBox(ProgramText(file.missingText), ProgramText(121), MsgIcon::Exclamation,
                          MsgButtons::Ok);
  else
    engine.ui->MessageBox(NotRegularFileText(file.what, kind), file.errorTitle,
                          MsgIcon::Exclamation, MsgButtons::Ok);
}

// Reads the file's words, split at spaces and lower-cased, into items from
// index 1. False (after any message) when the file cannot be used.
bool ReadListFileWords(Engine& engine, const ListFile& file, std::vector<std::string>& items) {
  // Cleared first, since a stop left over from earlier work would end this read at its first line.
  engine.blnStop = false;
  TrimBlanks(file.path);
  // No path is not an error: the read fails without a message.
  if (file.path.empty()) return false;
  if (!FileExists(file.path)) {
    ShowUnusableListFile(engine, file);
    return false;
  }
  bool utf8 = false;
  int kind = 0;
  UserInterface& ui = *engine.ui;
  ScreeningContext screening{ui, engine.blnMacWarningShown, [&ui] { ui.ReinitializeSettings(); }};
  // Comes before the display is changed, so a refused file leaves the count labels as they were.
  // The utf8 flag passed here later selects the decoding.
  if (!ScreenTextFile(screening, file.path, true, utf8, kind, false)) return false;

  ConcealNumWords(engine, true);
  engine.ui->SetOutputText(ProgramText(file.readingText) + " ...");
  // The caption stays "Stop" when this function returns; the Attempt functions put the mode
  // caption back.
  if (FileLength(file.path) > kStoppableFileSize) SetListButtonCaption(engine, "Stop");
  engine.ui->ShowMainWindow();

  std::vector<std::string> lines;
  int64_t lineCount = 0;
  std::string errorText;
  int errorNumber = 0;
  // The return value is not used: a stop is recognised by blnStop and a failure by errorNumber.
  // DoEvents runs before the test, so a stop requested during it takes effect at the same line.
  ReadWordListFile(file.path, lines, utf8, lineCount, errorText, errorNumber, [&engine] {
    engine.DoEvents();
    return engine.blnStop;
  });
  if (engine.blnStop) {
    engine.ui->SetOutputText(file.stoppedText);
    return false;
  }
  if (errorNumber != 0) {
    engine.ui->MessageBox("Error #" + std::to_string(errorNumber) + file.errorWhat + file.path,
                          file.errorTitle, MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
  }
  std::string joined;
  // The added space keeps the last word of one line apart from the first word of the next.
  for (const std::string& line : lines) joined += line + " ";
  // Discards what the caller had and leaves the empty element 0, so the first word lands at index
  // 1.
  items.assign(1, std::string());
  SplitIntoArray(joined, " ", items, ItemCase::Lower);
  return true;
}

// Sorts items[1..] and drops duplicates; returns the number left.
int32_t SortUnique(std::vector<std::string>& items) {
  auto last = static_cast<int64_t>(items.size()) - 1;
  QuickSortStrings(items, 1, last);
  // Counting from 1 makes the returned last index the number of words. Empty items are dropped
  // here as well, which ReadKeywordsFile relies on.
  return static_cast<int32_t>(RemoveDuplicates(items, 1, last));
}

// Letters include the accented ones of the class table. An empty word passes.
bool IsLettersOnly(const std::string& word) {
  for (char c : word)
    if (!IsLetter(c)) return false;
  return true;
}

// Keeps track of the comment blocks of a word-list file, line by line.
class CommentFilter {
 public:
  // True when the (trimmed, non-empty) line holds words.
  bool Keeps(std::string_view line) {
    bool closes = EndsWith(line, "*/");
    if (inBlock_) {
      // The closing line still belongs to the comment, so it is dropped and words are accepted
      // again from the next line.
      inBlock_ = !closes;
      return false;
    }
    if (StartsWith(line, "/*")) {
      // A comment that opens and closes on one line leaves no block open.
      inBlock_ = !closes;
      return false;
    }
    return !closes;
  }

 private:
  bool inBlock_ = false;
};

// Entry 0 is "No" because the callers build phrases such as "No stop words".
const char* const kUnits[] = {"No",      "One",     "Two",       "Three",    "Four",
                              "Five",    "Six",     "Seven",     "Eight",    "Nine",
                              "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                              "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
// The first two entries are fillers: numbers below 20 are taken from kUnits.
const char* const kTens[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                             "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

}  // namespace

// Words for 0 to 99, grouped digits for anything else. 42 takes "Forty" from kTens[4] and "Two"
// from kUnits[2], lowers the T and gives "Forty two"; 40 returns early, or it would read "Forty
// no".
std::string NumberInWords(int64_t n) {
  if (n < 0 || n > 99) return FormatGrouped(n);
  if (n < 20) return kUnits[n];
  std::string words = kTens[n / 10];
  if (n % 10 == 0) return words;
  std::string unit = kUnits[n % 10];
  unit[0] = static_cast<char>(unit[0] - 'A' + 'a');
  return words + " " + unit;
}

// False has two meanings: a non-zero errorNumber is a failed read, otherwise the callback asked to
// stop and lines holds only what was collected up to then.
bool ReadWordListFile(const std::string& path, std::vector<std::string>& lines, bool utf8,
                      int64_t& lineCount, std::string& errorText, int& errorNumber,
                      const std::function<bool()>& yieldAndTestStop) {
  lines.clear();
  lineCount = 0;
  ReadLinesOptions options;
  options.decodeUtf8 = utf8;
  int64_t rawLines = 0;
  std::string text = ReadFileLines(path, errorText, errorNumber, rawLines, options);
  if (errorNumber != 0) return false;
  CommentFilter comments;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(kCrLf, start);
    // The last line needs no line break: end becomes the text's size, which puts start past it and
    // ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + kCrLf.size();
    // Asked before blank and comment lines are skipped, so a long comment block can be interrupted
    // too.
    if (yieldAndTestStop && yieldAndTestStop()) return false;
    TrimBlanks(line);
    // The empty test must come first, as Keeps would let an empty line through outside a block.
    if (line.empty() || !comments.Keeps(line)) continue;
    lines.push_back(std::move(line));
    ++lineCount;
  }
  return true;
}

bool ReadStopWordsFile(Engine& engine) {
  ListFile file{engine.strStopWordsFile,
                120,
                86,
                "Reading stop words was stopped.",
                "Stop words",
                "when reading stop words from tile ",
                "The stop words file"};
  std::vector<std::string> words;
  // Returning here leaves the previous stop words and their count in place, since both are
  // replaced only after a complete read.
  if (!ReadListFileWords(engine, file, words)) return false;
  engine.lngNumStopWords = SortUnique(words);
  engine.strStopWords = std::move(words);
  return true;
}

bool ReadKeywordsFile(Engine& engine) {
  ListFile file{engine.strSearchWordsFile,
                119,
                87,
                "Reading search words was stopped.",
                "Search words",
                "when reading search words from tile ",
                "The keywords file"};
  std::vector<std::string> words;
  if (!ReadListFileWords(engine, file, words)) return false;
  // File keywords are plain words: patterns, hyphens, digits, "+" drop out.
  for (size_t i = 1; i < words.size(); ++i)
    if (!IsLettersOnly(words[i])) words[i].clear();
  // Words blanked above sort to the front and are then removed: cat, x-ray, dog become cat, dog
  // with a count of 2.
  engine.lngNumFileKeywords = SortUnique(words);
  engine.strFileKeywords = std::move(words);
  return true;
}

bool AttemptToReadStopWords(Engine& engine) {
  // The read handles events between lines, so the controls are disabled to keep the user from
  // changing settings meanwhile. They come back on success and failure alike.
  engine.ui->EnableControls(false);
  engine.blnStopWordsLoaded = ReadStopWordsFile(engine);
  engine.ui->EnableControls(true);
  SetListButtonCaption(engine, "");
  // On failure the output text is left alone, so a notice that reading was stopped stays visible.
  if (engine.blnStopWordsLoaded) {
    engine.ui->SetOutputText("");
    engine.ui->SetLabelCaption(Label::NumberOfWords, "");
    // A file without words still counts as loaded and is announced with "No stop words".
    std::string count = engine.lngNumStopWords == 1
                            ? "One stop word"
                            : NumberInWords(engine.lngNumStopWords) + " stop words";
    engine.ui->MessageBox(count + " loaded from " + engine.strStopWordsFile, "Stop words loaded",
                          MsgIcon::None, MsgButtons::Ok);
    // Puts the path as trimmed by the read into the text box.
    engine.controls.txbStopWordsFile = engine.strStopWordsFile;
    engine.ui->ControlsChanged();
  }
  return engine.blnStopWordsLoaded;
}

bool AttemptToReadSearchWords(Engine& engine) {
  engine.ui->EnableControls(false);
  engine.blnSearchWordsLoaded = ReadKeywordsFile(engine);
  engine.ui->EnableControls(true);
  SetListButtonCaption(engine, "");
  if (!engine.blnSearchWordsLoaded) return false;
  engine.controls.txbFile[kKeywordsFile] = engine.strSearchWordsFile;
  engine.ui->ControlsChanged();
  engine.ui->SetLabelCaption(Label::NumberOfWords, "");
  std::string count = engine.lngNumFileKeywords == 1
                          ? "One keyword word"
                          : NumberInWords(engine.lngNumFileKeywords) + " keywords";
  // Written before the question, because the words are appended below this line if the answer is
  // yes.
  engine.ui->SetOutputText(count + " loaded from " + engine.strSearchWordsFile + kCrLf + kCrLf);
  MsgAnswer answer = engine.ui->MessageBox("Display search words?", "Keywords to search for",
                                           MsgIcon::None, MsgButtons::YesNo);
  if (answer == MsgAnswer::Yes) {
    std::string shown;
    for (int32_t i = 1; i <= engine.lngNumFileKeywords; ++i)
      shown += engine.strFileKeywords[i] + " ";
    engine.ui->AppendOutputText(shown);
  }
  return true;
}

void EraseStopWords(Engine& engine) {
  engine.strStopWordsFile.clear();
  engine.lngNumStopWords = 0;
  engine.blnIndexFileInUse = false;
  // One empty element remains, so the list is still 1-based with a count of 0.
  engine.strStopWords.assign(1, std::string());
}

// Forgets the keywords file and its words; keywords typed in the box are held in strKeywords and
// stay.
void EraseSearchWords(Engine& engine) {
  engine.strSearchWordsFile.clear();
  engine.lngNumFileKeywords = 0;
  engine.blnSearchWordsLoaded = false;
  engine.strFileKeywords.assign(1, std::string());
}

void ListStopWords(Engine& engine) {
  // With no stop words or a single one, no message appears.
  if (engine.lngNumStopWords < 2) return;
  constexpr int32_t kShown = 30;
  std::string text =
      "There are " + std::to_string(engine.lngNumStopWords) + " stop words." + kCrLf + kCrLf;
  for (int32_t i = 1; i <= engine.lngNumStopWords && i <= kShown; ++i)
    text += engine.strStopWords[i] + kCrLf;
  // With 30 words the list is complete; the 31st brings this line instead of itself.
  if (engine.lngNumStopWords > kShown) text += kCrLf + "and more";
  engine.ui->MessageBox(text, "Stop words", MsgIcon::None, MsgButtons::Ok);
}

namespace {

// Capitals are refused, so the text must be lower-cased first, as GetExtraKeywords does. The
// pattern characters, "+" and the space are accepted under any setting; "-" and digits need their
// check box at 1.
bool IsAllowedInTypedKeyword(const Controls& controls, char c) {
  if (IsSmallLetter(c)) return true;
  if (std::string_view("*?#+ ").find(c) != std::string_view::npos) return true;
  if (c == '-') return controls.chkAllowWordsWithHyphens == 1;
  if (c >= '0' && c <= '9') return controls.chkAllowWordsWithNumerals == 1;
  return false;
}

// One left-to-right pass; the search goes on after each removal, so a part
// that a removal brings together with the text before it stays.
void RemoveEvery(std::string& text, std::string_view part) {
  // Works in place: out never passes i, so no unread character is overwritten. Removing "'s" from
  // "''ss" leaves "'s", as the new pair is not looked at again. An empty part must not be passed,
  // since i would stand still.
  size_t out = 0;
  for (size_t i = 0; i < text.size();) {
    if (std::string_view(text).substr(i, part.size()) == part) {
      i += part.size();
    } else {
      text[out++] = text[i++];
    }
  }
  text.resize(out);
}

}  // namespace

bool GetExtraKeywords(Engine& engine) {
  // Before the box is rewritten: it keeps what was typed.
  if (!engine.controls.txbExtraKeywordsLacking.empty()) {
    engine.ui->MessageBox(
        "The extra keywords textbox contains a character that is not in Windows-1252: " +
            engine.controls.txbExtraKeywordsLacking,
        "Invalid input", MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
  }
  std::string typed = LowerCaseAccented(engine.controls.txbExtraKeywords);
  // Must precede the character check, which refuses an apostrophe: "cat's" becomes "cat" and
  // passes.
  RemoveEvery(typed, "'s");
  // The box shows the cleaned text even if a check below then refuses it.
  engine.controls.txbExtraKeywords = typed;
  engine.ui->ControlsChanged();
  for (char c : typed) {
    if (IsAllowedInTypedKeyword(engine.controls, c)) continue;
    engine.ui->MessageBox(
        std::string("The extra keywords textbox contains an inadmissable character: ") + c,
        "Invalid input", MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
  }
  std::vector<std::string> keywords(1);
  SplitIntoArray(typed, " ", keywords, ItemCase::Lower);
  int64_t count = RemoveDuplicates(keywords, 1, static_cast<int64_t>(keywords.size()) - 1);
  for (int64_t i = 1; i <= count; ++i) {
    // "a+b" is accepted, "a+b+c" is refused.
    if (std::count(keywords[i].begin(), keywords[i].end(), '+') <= 1) continue;
    engine.ui->MessageBox("A keyword cannot contain more then one '+'.", "Invalid Input",
                          MsgIcon::Information, MsgButtons::Ok);
    return false;
  }
  // Orders the words as typed; the plural rule and the second RemoveDuplicates keep this order.
  QuickSortStrings(keywords, 1, count);
  for (int64_t i = 1; i <= count; ++i) RemovePluralS(keywords[i]);
  // "cat cats" is one keyword after the plural rule: no line is listed twice.
  count = RemoveDuplicates(keywords, 1, count);
  // The engine's keywords change only here, so every refusal above leaves the earlier list and
  // count untouched.
  engine.strKeywords = std::move(keywords);
  engine.intNumKeywords = static_cast<int>(count);
  return true;
}

// Starts from empty each time, so an option switched off loses its characters. Letters are not in
// this string; CheckAllowedExtraChars accepts them separately.
void BuildAllowedExtraChars(Engine& engine) {
  engine.strAllowedExtraChars.clear();
  if (engine.controls.chkAllowWordsWithHyphens == 1) engine.strAllowedExtraChars += "-";
  if (engine.controls.chkAllowWordsWithNumerals == 1) engine.strAllowedExtraChars += "0123456789";
}

bool CheckAllowedExtraChars(Engine& engine) {
  const std::string& typed = engine.controls.txbExtraStopWords;
  // Until start-up is complete, and for an empty box, the check passes without a message.
  if (!engine.blnStartUpCompleted || typed.empty()) return true;
  const std::string& lacking = engine.controls.txbExtraStopWordsLacking;
  if (!lacking.empty()) {
    engine.ui->MessageBox("The character " + lacking + " occurs in some stop word" + kCrLf +
                              "but is not a character of Windows-1252.",
                          "Character not allowed", MsgIcon::Exclamation, MsgButtons::Ok);
    return false;
  }
  // Rebuilt from the check boxes as they are now, so a change of option counts at once.
  BuildAllowedExtraChars(engine);
  for (char c : typed) {
    if (IsLetter(c) || c == ' ') continue;
    if (engine.strAllowedExtraChars.find(c) != std::string::npos) continue;
    std::string text = std::string("The character ") + c + " occurs in some stop word" + kCrLf +
                       "but is not " + "currently set as " + "a character allowed in a word.";
    if (c == ',')
      text += kCrLf + kCrLf + "Words-to-ignore must be separated by a space, not by a comma.";
    engine.ui->MessageBox(text, "Character not allowed", MsgIcon::Exclamation, MsgButtons::Ok);
    // Only the first character that is not allowed is reported.
    return false;
  }
  return true;
}

bool TxbExtraStopWordsLostFocus(Engine& engine) {
  std::string typed = TrimSpaces(engine.controls.txbExtraStopWords);
  // A box holding nothing but spaces clears the list and counts as valid.
  if (typed.empty()) {
    engine.strExtraStopWords.clear();
    return true;
  }
  // The box keeps what was typed: normalised, its "?" would replace the
  // character the message names.
  if (!engine.controls.txbExtraStopWordsLacking.empty()) return CheckAllowedExtraChars(engine);
  LowerCaseAccentedInPlace(typed);
  // Makes commas work as separators: "The, a,the" becomes the words a and the, shown as "a the"
  // and stored as " a the ", where each word has a space on both sides.
  std::replace(typed.begin(), typed.end(), ',', ' ');
  std::vector<std::string> words(1);
  SplitIntoArray(typed, " ", words, ItemCase::Keep);
  int64_t count = RemoveDuplicates(words, 1, static_cast<int64_t>(words.size()) - 1);
  QuickSortStrings(words, 1, count);
  std::string joined;
  for (int64_t i = 1; i <= count; ++i) joined += (i > 1 ? " " : "") + words[i];
  engine.controls.txbExtraStopWords = joined;
  engine.ui->ControlsChanged();
  // Only commas and spaces: no extra stop words at all.
  engine.strExtraStopWords = joined.empty() ? std::string() : " " + joined + " ";
  // The check reads the rewritten box. By now the box and strExtraStopWords are already replaced,
  // and a false result does not undo that.
  return CheckAllowedExtraChars(engine);
}

}  // namespace quillary
