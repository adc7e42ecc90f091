// The progress display of a run: the character progress bar in
// lblTotalNumOccurrences, the elapsed-time text, and hiding the count labels.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace quillary {

// Draws the bar for current of total steps unless total < threshold. The label
// is only redrawn when the bar changes.
void UpdateProgressBar(Engine& engine, int64_t current, int64_t total, int64_t threshold);
// The caption of a bar of chars filled steps out of width ("[-->   ]").
std::string ProgressBarText(int chars, int width);
// Resets lblTotalNumOccurrences to the empty count look (Arial, right-aligned).
void ResetProgressLabel(Engine& engine);
// Draws the empty bar: "[" + 40 spaces + "]" in the bar look.
void SetTotalNumOccurrencesForFileProgressBar(Engine& engine);

// Hides lblNumberOfWords, lblNumOccurrences and lblTotalNumOccurrences; with
// concealTimeElapsed also empties lblTimeElapsed's caption.
void ConcealNumWords(Engine& engine, bool concealTimeElapsed = false);

// 3 -> "3s", 61 -> "1m 1s", 3600 -> "1h 0m", 86400 -> "1d 0h 0m".
std::string DurationText(int64_t seconds);

// One tick of the once-a-second elapsed-time clock (Timer2).
void ElapsedTimeTick(Engine& engine);

}  // namespace quillary
