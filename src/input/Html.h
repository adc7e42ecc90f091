// The running text of an HTML document: head removal, tag stripping (script,
// noscript and style contents dropped, lists optionally), entity decoding.
// A simple character scanner, not an HTML parser; every function is one pass.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/UserInterface.h"

namespace quillary {

// 1-based position just after the first "</HEAD>" (any case), or -1.
int64_t FindEndOfHead(std::string_view text);

// Every tag becomes one space (at its ">"); text before the first ">" is
// dropped; script, noscript and style elements vanish with their contents.
std::string StripHtmlTags(std::string_view text);
// StripHtmlTags that also drops ul and ol lists with everything nested in
// them, leaving " // " (with listEndMark) where a top-level list ended.
std::string StripHtmlTagsAndLists(std::string_view text, bool listEndMark);

// "&quot;" and the 67 entities of the table (Latin-1 letters, &copy; &amp;
// &nbsp; &#160; &#8212;) become their characters; a produced "&" is never
// decoded again; other entities stay as they are.
std::string DecodeCharacterEntities(std::string text);

// The text, upper-cased, contains both "<!DOCTYPE" and "HTML".
bool DeclaresHtml(std::string_view text);

// The whole preparation of a declared HTML document: head removal (false
// with the "HEAD section" message when there is none), tag stripping,
// "Compacting spaces ..." in txbOutput with the compaction, entity decoding.
bool PrepareHtmlDocument(std::string& text, bool ignoreLists, UserInterface& ui);

}  // namespace quillary
