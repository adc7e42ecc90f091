// Progress bar, elapsed time and the count labels of a run.
#include "engine/Progress.h"

#include <cmath>

#include "platform/NumberFormat.h"
#include "text/ProgramText.h"

namespace quillary {

// Shows how far a run has come, through the engine's window: a bar made of characters, the elapsed
// time and the running word count. The bar's last drawn length stays in intProgressBarChars, so
// UpdateProgressBar touches the label only when rounding gives a new length. Both label resets set
// that field to -1, a length no bar has, which makes the next update draw even at zero steps.
// ElapsedTimeTick works apart from the bar and relies on being called once a second.
std::string ProgressBarText(int chars, int width) {
  if (chars <= 0) return "[>" + std::string(width, ' ') + "]";
  if (chars <= width)
    return "[" + std::string(chars - 1, '-') + ">" + std::string(width - chars, ' ') + "]";
  return "[" + std::string(chars - 1, '-') + ">]";
}

void UpdateProgressBar(Engine& engine, int64_t current, int64_t total, int64_t threshold) {
  if (total < threshold || total <= 0) return;
  double exact = static_cast<double>(engine.intTotalNumProgressBarChars) * current / total;
  // With 40 bar characters and 80 steps, step 1 gives 0.5 and rounds to 0, while step 3 gives 1.5
  // and rounds to 2.
  int chars =
      static_cast<int>(std::nearbyint(exact));  // halves to even under the default rounding mode
  if (chars == engine.intProgressBarChars) return;
  engine.intProgressBarChars = chars;
  engine.ui->SetLabelCaption(Label::TotalNumOccurrences,
                             ProgressBarText(chars, engine.intTotalNumProgressBarChars));
}

void ResetProgressLabel(Engine& engine) {
  engine.intProgressBarChars = -1;
  engine.ui->SetProgressLabelStyle(ProgressLabelStyle::Count);
  engine.ui->SetLabelCaption(Label::TotalNumOccurrences, "");
  engine.ui->SetLabelVisible(Label::TotalNumOccurrences, true);
}

void SetTotalNumOccurrencesForFileProgressBar(Engine& engine) {
  engine.intProgressBarChars = -1;
  engine.ui->SetProgressLabelStyle(ProgressLabelStyle::Bar);
  engine.ui->SetLabelVisible(Label::TotalNumOccurrences, true);
  engine.ui->SetLabelCaption(Label::TotalNumOccurrences,
                             "[" + std::string(engine.intTotalNumProgressBarChars, ' ') + "]");
}

void ConcealNumWords(Engine& engine, bool concealTimeElapsed) {
  engine.ui->SetLabelVisible(Label::NumberOfWords, false);
  engine.ui->SetLabelVisible(Label::NumOccurrences, false);
  engine.ui->SetLabelVisible(Label::TotalNumOccurrences, false);
  // The time label is emptied, not hidden, so a later tick only has to give it a new caption.
  if (concealTimeElapsed) engine.ui->SetLabelCaption(Label::TimeElapsed, "");
}

std::string DurationText(int64_t seconds) {
  int64_t s = seconds % 60;
  int64_t m = seconds / 60;
  std::string secondsText = std::to_string(s) + "s";
  if (m == 0) return secondsText;
  std::string dayPart;
  // 90061 seconds are 1501 minutes and 1 second: one day is split off, 61 minutes remain, and the
  // result is "1d 1h 1m 1s".
  if (m >= 1440) {
    dayPart = std::to_string(m / 1440) + "d ";
    m %= 1440;
  }
  std::string result = dayPart + std::to_string(m / 60) + "h " + std::to_string(m % 60) + "m";
  if (s > 0) result += " " + secondsText;
  // Only a leading "0h " goes: 600 seconds become "10m", but after a day part the zero hours stay.
  if (result.rfind("0h ", 0) == 0) result.erase(0, 3);
  return result;
}

void ElapsedTimeTick(Engine& engine) {
  if (!engine.blnElapsedTimeRunning) return;
  ++engine.lngSecondsElapsed;
  // The time first appears at the third second, so short runs show none.
  if (engine.lngSecondsElapsed > 2) {
    engine.ui->SetLabelCaption(Label::TimeElapsed,
                               "Time elapsed: " + DurationText(engine.lngSecondsElapsed));
    engine.ui->SetLabelVisible(Label::TimeElapsed, true);
  }
  engine.ui->SetLabelCaption(Label::NumberOfWords,
                             ProgramText(6) + " " + FormatGrouped(engine.lngNumWords));
}

}  // namespace quillary
