// One line of the listing: cutting the context of an occurrence out of the
// prepared text, marking the keyword in it with guillemets, and the word test
// that a "+" keyword applies to it. Texts are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillary {

// The context line of the occurrence at 1-based position of a word of
// wordLength characters: about contextSize words on either side, cut from a
// window of wordWidth characters per context word. Without showLineBreaks the
// line-break marks " / " become single spaces; with it they stay and do not
// count as words. Positions outside the text give an empty or short line.
// The result goes into line (its memory is reused).
void CutContextLine(std::string_view text, int64_t position, size_t wordLength, int contextSize,
                    int wordWidth, bool showLineBreaks, std::string& line);

// Working memory of CutContextLine for callers that reuse it per occurrence.
struct CutScratch {
  std::string line;
};
inline std::string_view CutContextLine(std::string_view text, int64_t position, size_t wordLength,
                                       int contextSize, int wordWidth, bool showLineBreaks,
                                       CutScratch& scratch) {
  CutContextLine(text, position, wordLength, contextSize, wordWidth, showLineBreaks, scratch.line);
  return scratch.line;
}

// The line with every occurrence of word, then of word with its first letter
// in capitals, enclosed in « » (codes 171, 187), and "»s" turned into "s»".
std::string MarkKeyword(const std::string& word, const std::string& line);
// Working memory of AppendMarkedLine, reused from line to line.
struct MarkScratch {
  std::string upperWord;
  std::string first;
  std::string second;
};
// The same as MarkKeyword, appended to out.
void AppendMarkedLine(std::string& out, std::string_view word, std::string_view line,
                      MarkScratch& scratch);

// Windows-1252 case mappings of single characters.
char UpperCase1252(char c);
char LowerCase1252(char c);
// A letter of the letter table (either case).
bool IsTableLetter(char c);

// True when the line holds a word that matches pattern: the line split at
// spaces, each piece stripped of non-letters at both ends, pieces shorter than
// two characters dropped, the rest lower-cased.
bool LineHasWordMatching(std::string_view line, std::string_view pattern);

}  // namespace quillary
