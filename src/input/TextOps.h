// The shared string operations of the input reader: lower-casing by the
// Windows-1252 table, the small UTF-8 repair, blank compaction and trimming,
// and the extension of a path. All take and give 8-bit text.
#pragma once

#include <string>
#include <string_view>

#include "platform/Yield.h"

namespace quillary {

// A-Z and the accented capitals (Š Œ Ž Ÿ, À..Þ without ×) become lower case.
std::string LowerCaseAccented(std::string_view text);
void LowerCaseAccentedInPlace(std::string& text);
// out = LowerCaseAccented(text), in out's own memory (text must not be out);
// yield is called between pieces of kYieldBytes.
void AssignLowerCaseAccented(std::string& out, std::string_view text,
                             const YieldFunction& yield = {});
// The same on threads threads at once, yield called between slices of
// kParallelSliceBytes.
void AssignLowerCaseAccentedInParallel(std::string& out, std::string_view text, int threads,
                                       const YieldFunction& yield = {});
// True for the bytes LowerCaseAccented changes (callers yield after accented ones).
bool IsUpperCaseAccented(unsigned char c);

// The UTF-8 repair of the Latin-1 range: C2 80..9F are deleted, C2 A0..BF give
// the second byte, C3 80..BF give the second byte + 40 (hex), C4 8D gives "c".
// Gives exactly what the three global-replacement passes of the reader give,
// including their order effects on malformed input (see Utf8Repair.cpp).
std::string DecodeUtf8Latin1(std::string text);
void DecodeUtf8Latin1InPlace(std::string& text);

// Typographic punctuation E2 80 xx: the listed sequences become their ASCII
// forms (dashes, quotes, bullet, ellipsis, angle quotes); every other E2 80 xx
// is removed, as is an E2 80 cut by the end of the text.
std::string ReplaceUtf8Punctuation(std::string text);
// Appends ReplaceUtf8Punctuation(text) to out (no temporary string).
void AppendUtf8PunctuationReplaced(std::string& out, std::string_view text);

// A text without any space is returned unchanged. Otherwise (after TrimBlanks
// when trimFirst) control characters other than keep are dropped, and after a
// space every following character of code 32 or less other than keep is skipped.
std::string CompactSpaces(std::string_view text, char keep, bool trimFirst);
// The same in place; yield is called between pieces of about kYieldBytes.
void CompactSpacesInPlace(std::string& text, char keep, bool trimFirst,
                          const YieldFunction& yield = {});

// Removes every leading and trailing character of code 32 or less.
void TrimBlanks(std::string& text);

// The text without the spaces (only " ") at its two ends, as the window
// trims its fields.
std::string TrimSpaces(std::string_view text);

// The text after the last "." of the file name ("" when there is none); with
// lowerCase, ASCII letters are lowered (file names are UTF-8, so accented
// bytes are left alone).
std::string GetExtension(const std::string& path, bool lowerCase);

namespace detail {
// The one-pass forms of the two UTF-8 repair passes and the patterns of input
// on which they would differ from the global-replacement passes. Exposed so
// tests can prove the one-pass forms equal on all other input.
bool C2PassHasInteractions(std::string_view text);
bool C3PassHasInteractions(std::string_view text);
void C2PassOnePass(std::string& text);
void C3PassOnePass(std::string& text);
void C2PassByReplacement(std::string& text);
void C3PassByReplacement(std::string& text);
}  // namespace detail

}  // namespace quillary
