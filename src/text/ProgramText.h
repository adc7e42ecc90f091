// The numbered program texts (captions, titles, messages) read from xqv.dat at
// start-up. The table is program-wide: one load, read everywhere.
#pragma once

#include <string>

namespace quillary {

// Loads the program-text file at path (a full path). Returns the number of
// texts loaded (above 0) or a failure code: 0 no text, -1 cannot open,
// -3 too many texts, -6 empty file, -7 read error, -1000 - line for a text
// longer than 1024 characters, -500 - line for a line without a text,
// -1500 - line for a number given twice. On failure the table is empty.
int LoadProgramText(const std::string& path);

// The message shown (critical, empty title) when LoadProgramText fails.
std::string ProgramTextLoadFailureMessage(int code, const std::string& path);

// The numbers of the program texts that the code compares or passes around.
inline constexpr int kCreateCaptionText = 3;    // the run button in create mode
inline constexpr int kSearchCaptionText = 4;    // the run button in search mode
inline constexpr int kStopCaptionText = 74;     // the run button while a run reads
inline constexpr int kSelectingWordsText = 77;  // the progress lines of the three passes
inline constexpr int kCountingWordsText = 78;
inline constexpr int kOrderingWordsText = 79;

// Text number n; "" when missing or when the text is "~".
std::string ProgramText(int n);

// ProgramText(n) with "[r1]".."[r5]" filled and "^" made a line end, under the
// rules of the placeholders: [rK] for K >= 2 is filled only when arguments
// 2..K are all non-empty.
std::string ProgramTextFormat(int n, const std::string& r1 = "", const std::string& r2 = "",
                              const std::string& r3 = "", const std::string& r4 = "",
                              const std::string& r5 = "");

// Same placeholder rules applied to a given text; exposed for tests.
std::string FillProgramTextPlaceholders(std::string text, const std::string (&args)[5]);

}  // namespace quillary
