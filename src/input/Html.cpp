// HTML preparation: each step scans the text once, copying runs of running
// text in bulk and jumping over skipped elements with memchr.
#include "input/Html.h"

#include <cstring>
#include <unordered_map>

#include "input/TextOps.h"

namespace quillary {

namespace {

// Changes only A to Z, whatever the locale, so bytes above 127 stay as they are.
char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// text[at..] starts with word (lower case) when lowered.
bool StartsWithLower(std::string_view text, size_t at, std::string_view word) {
  // The position is tested first: with at past the end, the unsigned subtraction would wrap to a
  // huge length.
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (AsciiLower(text[at + k]) != word[k]) return false;
  return true;
}

// Gives the 0-based position of the first match, or npos. An empty word or a text shorter than the
// word must leave early, or lowerWord[0] and the subtraction for last would go out of range.
size_t FindIgnoringCase(std::string_view text, std::string_view lowerWord) {
  if (lowerWord.empty() || text.size() < lowerWord.size()) return std::string_view::npos;
  const size_t last = text.size() - lowerWord.size();
  for (size_t i = 0; i <= last; ++i)
    if (AsciiLower(text[i]) == lowerWord[0] && StartsWithLower(text, i, lowerWord)) return i;
  return std::string_view::npos;
}

// A scanner with two modes. Outside skipped elements, inText_ tells whether characters are copied:
// "<" turns it off, ">" turns it on and adds a space, so words on both sides of a tag stay apart.
// While skipping_ is set, Run hands over to SkipStep, which looks only at "<" until
// SkippedLessThan finds the end. The text is viewed, not copied, so it must outlive the object.
class TagStripper {
 public:
  TagStripper(std::string_view text, bool lists, bool listEndMark)
      : text_(text), lists_(lists), listEndMark_(listEndMark) {
    out_.reserve(text.size() / 2 + 16);
  }

  std::string Run() {
    const size_t n = text_.size();
    size_t i = 0;
    while (i < n) {
      if (skipping_) {
        i = SkipStep(i);
        continue;
      }
      char c = text_[i];
      if (c == '<') {
        NoteOpeningTag(i);
        if (skipping_) {  // this "<" is looked at as a skipped one
          i = SkippedLessThan(i);
          continue;
        }
        inText_ = false;
        ++i;
      } else if (c == '>') {
        inText_ = true;
        out_ += ' ';
        ++i;
      } else {
        size_t j = i;
        while (j < n && text_[j] != '<' && text_[j] != '>') ++j;
        if (inText_) out_.append(text_.data() + i, j - i);
        i = j;
      }
    }
    // Moves the member out, so an object is good for one Run.
    return std::move(out_);
  }

 private:
  // The names tested on every "<", also while skipping.
  void NoteOpeningTag(size_t i) {
    static const std::string_view kSkipped[] = {"script", "noscript", "style"};
    for (std::string_view name : kSkipped) {
      if (StartsWithLower(text_, i + 1, name)) {
        skipping_ = true;
        skipTag_ = name;
        inText_ = false;
        return;
      }
    }
    // Without lists the counters stay at 0 and list tags are dropped like other tags, their text
    // being kept.
    if (!lists_) return;
    if (StartsWithLower(text_, i + 1, "ul")) {
      ++unordered_;
      skipTag_ = "ul";
      skipping_ = true;
    } else if (StartsWithLower(text_, i + 1, "ol")) {
      ++ordered_;
      skipTag_ = "ol";
      skipping_ = true;
    }
  }

  // While skipping: drops up to the next "<", handles it; returns where to go on.
  size_t SkipStep(size_t i) {
    const void* hit = std::memchr(text_.data() + i, '<', text_.size() - i);
    // An element that is never closed takes the rest of the text with it.
    if (!hit) return text_.size();
    i = static_cast<size_t>(static_cast<const char*>(hit) - text_.data());
    NoteOpeningTag(i);
    return SkippedLessThan(i);
  }

  // A "<" met while skipping: the end of a list or of the skipped element?
  size_t SkippedLessThan(size_t i) {
    if (lists_ && StartsWithLower(text_, i + 1, "/ul")) return EndOfList(unordered_, i);
    if (lists_ && StartsWithLower(text_, i + 1, "/ol")) return EndOfList(ordered_, i);
    if (i + 1 < text_.size() && text_[i + 1] == '/' && StartsWithLower(text_, i + 2, skipTag_)) {
      skipping_ = false;
      inText_ = false;
      // Lands just past the name: for "</script>" at 20 this is 28, its ">", which Run then
      // handles to turn copying on again.
      return i + 2 + skipTag_.size();
    }
    // Must step past this "<", or memchr would find it again without end.
    return i + 1;
  }

  // Only the end that brings the depth to 0 stops the skipping. With the mark on,
  // "<ul>a<ul>b</ul>c</ul>d" counts 1, 2, 1, 0 and leaves only the mark, the space for ">" and
  // "d".
  size_t EndOfList(int& depth, size_t i) {
    if (--depth > 0) return i + 1;
    depth = 0;
    skipping_ = false;
    if (listEndMark_) out_ += " // ";
    return i + 4;  // the ">" of the end tag
  }

  std::string_view text_;
  bool lists_, listEndMark_;
  std::string out_;
  // Copying starts off, so anything before the first ">" is dropped.
  bool inText_ = false, skipping_ = false;
  std::string_view skipTag_;
  int unordered_ = 0, ordered_ = 0;
};

// The keys include "&" and ";" and are matched with their case: "&Auml;" and "&auml;" give
// different bytes. They view string literals, so a lookup needs no string of its own.
const std::unordered_map<std::string_view, char>& EntityTable() {
  static const std::unordered_map<std::string_view, char> table = {
      {"&copy;", '\xA9'},   {"&amp;", '&'},       {"&nbsp;", ' '},      {"&#160;", ' '},
      {"&#8212;", '\x97'},  {"&AElig;", '\xC6'},  {"&Aacute;", '\xC1'}, {"&Acirc;", '\xC2'},
      {"&Agrave;", '\xC0'}, {"&Aring;", '\xC5'},  {"&Atilde;", '\xC3'}, {"&Auml;", '\xC4'},
      {"&Ccedil;", '\xC7'}, {"&ETH;", '\xD0'},    {"&Eacute;", '\xC9'}, {"&Ecirc;", '\xCA'},
      {"&Egrave;", '\xC8'}, {"&Euml;", '\xCB'},   {"&Iacute;", '\xCD'}, {"&Icirc;", '\xCE'},
      {"&Igrave;", '\xCC'}, {"&Iuml;", '\xCF'},   {"&Ntilde;", '\xD1'}, {"&Oacute;", '\xD3'},
      {"&Ocirc;", '\xD4'},  {"&Ograve;", '\xD2'}, {"&Oslash;", '\xD8'}, {"&Otilde;", '\xD5'},
      {"&Ouml;", '\xD6'},   {"&THORN;", '\xDE'},  {"&Uacute;", '\xDA'}, {"&Ucirc;", '\xDB'},
      {"&Ugrave;", '\xD9'}, {"&Uuml;", '\xDC'},   {"&Yacute;", '\xDD'}, {"&aacute;", '\xE1'},
      {"&acirc;", '\xE2'},  {"&aelig;", '\xE6'},  {"&agrave;", '\xE0'}, {"&aring;", '\xE5'},
      {"&atilde;", '\xE3'}, {"&auml;", '\xE4'},   {"&ccedil;", '\xE7'}, {"&eacute;", '\xE9'},
      {"&ecirc;", '\xEA'},  {"&egrave;", '\xE8'}, {"&eth;", '\xF0'},    {"&euml;", '\xEB'},
      {"&iacute;", '\xED'}, {"&icirc;", '\xEE'},  {"&igrave;", '\xEC'}, {"&iuml;", '\xEF'},
      {"&ntilde;", '\xF1'}, {"&oacute;", '\xF3'}, {"&ocirc;", '\xF4'},  {"&ograve;", '\xF2'},
      {"&oslash;", '\xF8'}, {"&otilde;", '\xF5'}, {"&ouml;", '\xF6'},   {"&szlig;", '\xDF'},
      {"&thorn;", '\xFE'},  {"&uacute;", '\xFA'}, {"&ucirc;", '\xFB'},  {"&ugrave;", '\xF9'},
      {"&uuml;", '\xFC'},   {"&yacute;", '\xFD'}, {"&yuml;", '\xFF'},   {"&quot;", '"'},
  };
  return table;
}

}  // namespace

// The result is 1-based, just after the tag: "</head>" found at offset 100 gives 108. -1 means
// there is none.
int64_t FindEndOfHead(std::string_view text) {
  size_t at = FindIgnoringCase(text, "</head>");
  return at == std::string_view::npos ? -1 : static_cast<int64_t>(at) + 8;
}

std::string StripHtmlTags(std::string_view text) {
  return TagStripper(text, false, false).Run();
}

std::string StripHtmlTagsAndLists(std::string_view text, bool listEndMark) {
  return TagStripper(text, true, listEndMark).Run();
}

// One pass from left to right, never looking again at what it wrote: "&amp;copy;" becomes "&copy;"
// and stays so.
std::string DecodeCharacterEntities(std::string text) {
  size_t amp = text.find('&');
  if (amp == std::string::npos) return text;
  const auto& table = EntityTable();
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (amp != std::string::npos) {
    size_t semi = text.find(';', amp + 1);
    // Nothing from pos on has been copied yet, so the append after the loop still brings over the
    // whole rest.
    if (semi == std::string::npos) break;
    out.append(text, pos, amp - pos);
    std::string_view candidate(text.data() + amp, semi - amp + 1);
    // The longest keys, such as "&Aacute;", have 8 characters; a longer stretch up to a ";" cannot
    // match and is spared the hashing.
    auto hit = candidate.size() <= 8 ? table.find(candidate) : table.end();
    if (hit != table.end())
      out += hit->second;
    else
      out.append(candidate);
    pos = semi + 1;
    amp = text.find('&', pos);
  }
  out.append(text, pos, std::string::npos);
  return out;
}

// Two separate searches: "html" may stand anywhere in the text, even before the doctype.
bool DeclaresHtml(std::string_view text) {
  return FindIgnoringCase(text, "<!doctype") != std::string_view::npos &&
         FindIgnoringCase(text, "html") != std::string_view::npos;
}

// Without a head end the text is left untouched and false is returned, after the message.
bool PrepareHtmlDocument(std::string& text, bool ignoreLists, UserInterface& ui) {
  int64_t bodyStart = FindEndOfHead(text);
  if (bodyStart < 0) {
    ui.MessageBox("This HTML file does not contain a HEAD section.", "Error", MsgIcon::Exclamation,
                  MsgButtons::Ok);
    return false;
  }
  // Back to a 0-based offset. The view points into text, which is replaced only once the stripped
  // copy is complete.
  std::string_view body = std::string_view(text).substr(static_cast<size_t>(bodyStart - 1));
  text = ignoreLists ? StripHtmlTagsAndLists(body, true) : StripHtmlTags(body);
  ui.AppendOutputText("Compacting spaces ...\r\n");
  ui.Repaint();
  // Compacting comes before decoding, so spaces made from "&nbsp;" are not compacted here.
  CompactSpacesInPlace(text, 0, true);
  text = DecodeCharacterEntities(std::move(text));
  return true;
}

}  // namespace quillary
