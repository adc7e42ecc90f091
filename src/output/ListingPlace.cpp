// Listing lines matched back to their occurrences, and the excerpts around them.
#include "output/ListingPlace.h"

#include <algorithm>
#include <unordered_map>

#include "output/ContextLine.h"

namespace quillary {

namespace {

constexpr std::string_view kLineLead = "... ";
constexpr std::string_view kBreakMark = " / ";

const WordEntry* EntryOf(const Engine& engine, const std::string& word) {
  for (int32_t i = 1; i <= engine.lngNumWords && i < static_cast<int32_t>(engine.Words.size()); ++i)
    if (engine.Words[i].strWord == word) return &engine.Words[i];
  return nullptr;
}

bool PositionsFitText(const WordEntry& entry, size_t textLength) {
  for (int32_t position : entry.positions)
    if (position < 1 || static_cast<size_t>(position) + entry.strWord.size() - 1 > textLength)
      return false;
  return true;
}

// The forms a shown line can take: the marked line alone, or, when
// frequencies are shown, followed by " (xN)" for a line merged N >= 2 times.
struct ShownForm {
  std::string_view marked;
  size_t count;  // 0: any number when frequencies are hidden, else exactly 1
};
std::vector<ShownForm> FormsOf(std::string_view shown, bool frequencies) {
  std::vector<ShownForm> forms{{shown, frequencies ? size_t{1} : size_t{0}}};
  if (!frequencies || shown.empty() || shown.back() != ')') return forms;
  const size_t open = shown.rfind(" (x");
  if (open == std::string_view::npos) return forms;
  const std::string_view digits = shown.substr(open + 3, shown.size() - open - 4);
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != digits.npos)
    return forms;
  const size_t count = std::stoull(std::string(digits));
  if (count >= 2) forms.push_back({shown.substr(0, open), count});
  return forms;
}

// Equal once the keyword marks are taken out of both: marking a line only
// adds marks (and moves one past an "s"), so this passes every line that
// could be shown as marked, without marking each of millions of lines.
bool EqualIgnoringMarks(std::string_view a, std::string_view b) {
  auto isMark = [](char c) { return c == '\xAB' || c == '\xBB'; };
  size_t i = 0, j = 0;
  for (;;) {
    while (i < a.size() && isMark(a[i])) ++i;
    while (j < b.size() && isMark(b[j])) ++j;
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i++] != b[j++]) return false;
  }
}

// The text from the break marks made line ends.
void AppendWithLineEnds(std::string& out, std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (text.substr(at, kBreakMark.size()) == kBreakMark) {
      out += '\n';
      at += kBreakMark.size();
    } else {
      out += text[at++];
    }
  }
}

// Where the count-th word before at starts; line-break marks are no words.
size_t WordsBack(std::string_view text, size_t at, int count) {
  for (int words = 0; words < count && at > 0;) {
    while (at > 0 && text[at - 1] == ' ') --at;
    size_t tokenEnd = at;
    while (at > 0 && text[at - 1] != ' ') --at;
    if (text.substr(at, tokenEnd - at) != "/" && tokenEnd > at) ++words;
  }
  return at;
}
// Where the count-th word after at ends.
size_t WordsOn(std::string_view text, size_t at, int count) {
  for (int words = 0; words < count && at < text.size();) {
    while (at < text.size() && text[at] == ' ') ++at;
    size_t tokenStart = at;
    while (at < text.size() && text[at] != ' ') ++at;
    if (text.substr(tokenStart, at - tokenStart) != "/" && at > tokenStart) ++words;
  }
  return at;
}

}  // namespace

bool IsContextLine(std::string_view shown) {
  return shown.substr(0, kLineLead.size()) == kLineLead;
}

std::optional<std::string> HeadingWord(std::string_view shown) {
  if (shown.size() < 3 || shown.front() != '[' || shown.back() != ']') return std::nullopt;
  std::string_view inner = shown.substr(1, shown.size() - 2);
  inner = inner.substr(0, inner.find(' '));
  if (inner.empty()) return std::nullopt;
  return std::string(inner);
}

std::optional<std::string> BareListedWord(std::string_view shown) {
  if (shown.empty() || shown.front() == '[' || shown.front() == ' ' || IsContextLine(shown))
    return std::nullopt;
  return std::string(shown.substr(0, shown.find(' ')));
}

PlaceStatus FindLinePlaces(const Engine& engine, const std::string& word, std::string_view shown,
                           LinePlaces& places) {
  places = LinePlaces{word, {}, 0};
  const WordEntry* entry = EntryOf(engine, word);
  if (engine.strLine1.empty() || !entry || !PositionsFitText(*entry, engine.strLine1.size()))
    return PlaceStatus::NoText;
  if (IsContextLine(shown)) shown.remove_prefix(kLineLead.size());
  const std::vector<ShownForm> forms = FormsOf(shown, engine.blnShowFrequencies);
  // The occurrences whose line could be the shown one, by their line: only
  // lines that differ in their marks alone share a group key here.
  std::unordered_map<std::string, std::vector<int32_t>> candidates;
  CutScratch scratch;
  const int context = std::max(engine.intContextSize, 1);
  for (int32_t position : entry->positions) {
    std::string_view line =
        CutContextLine(engine.strLine1, position, word.size(), context, engine.intContextWordWidth,
                       engine.blnShowLineBreaks, scratch);
    for (const ShownForm& form : forms)
      if (EqualIgnoringMarks(line, form.marked)) {
        candidates[std::string(line)].push_back(position);
        break;
      }
  }
  for (const auto& [line, positions] : candidates) {
    const std::string marked = MarkKeyword(word, line);
    for (const ShownForm& form : forms) {
      if (marked != form.marked || (form.count != 0 && form.count != positions.size())) continue;
      places.sequence = positions;
      places.lineCount = positions.size();
      for (int32_t position : entry->positions)
        if (!std::binary_search(positions.begin(), positions.end(), position))
          places.sequence.push_back(position);
      return PlaceStatus::Found;
    }
  }
  return PlaceStatus::NotFound;
}

PlaceExcerpt ExcerptAround(std::string_view text, int64_t position, size_t wordLength,
                           int wordsEachSide) {
  PlaceExcerpt excerpt;
  if (position < 1 || static_cast<size_t>(position) + wordLength - 1 > text.size()) return excerpt;
  const size_t start = static_cast<size_t>(position - 1);
  const size_t end = start + wordLength;
  const size_t from = WordsBack(text, start, wordsEachSide);
  const size_t to = WordsOn(text, end, wordsEachSide);
  AppendWithLineEnds(excerpt.text, text.substr(from, start - from));
  excerpt.keywordStart = excerpt.text.size();
  excerpt.keywordLength = wordLength;
  excerpt.text += text.substr(start, wordLength);
  AppendWithLineEnds(excerpt.text, text.substr(end, to - end));
  // The enclosing spaces of the prepared text and those of the cut say nothing.
  size_t lead = excerpt.text.find_first_not_of(" \n");
  lead = std::min(lead, excerpt.keywordStart);
  excerpt.text.erase(0, lead);
  excerpt.keywordStart -= lead;
  excerpt.text.erase(excerpt.text.find_last_not_of(" \n") + 1);
  return excerpt;
}

}  // namespace quillary
