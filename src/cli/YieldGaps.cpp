// The gaps between the run's yields to the interface.
#include "cli/YieldGaps.h"

#include "platform/NumberFormat.h"

namespace quillary::cli {

namespace {

// Measures the longest wait between successive marks of a run. Start sets the first mark; Yield
// and End pass their time to Mark, which compares it with the previous mark and keeps the largest
// gap with the steps shown on either side. Yields before Start or after End are ignored, and the
// result stays readable after End.
constexpr size_t kStepChars = 40;

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

std::string Quoted(const std::string& step) {
  return step.empty() ? "(empty output box)" : "\"" + step + "\"";
}

}  // namespace

void YieldGaps::Start(Clock::time_point now, const std::string& step) {
  *this = YieldGaps();
  started_ = true;
  last_ = now;
  lastStep_ = step;
}

void YieldGaps::Yield(Clock::time_point now, const std::string& step) {
  if (!started_) return;
  ++yields_;
  Mark(now, step, false);
}

void YieldGaps::End(Clock::time_point now) {
  if (!started_) return;
  Mark(now, lastStep_, true);
  started_ = false;
}

void YieldGaps::Mark(Clock::time_point now, const std::string& step, bool atEnd) {
  // Strictly greater, so the first of equal gaps keeps its steps: marks at 0, 30 and 60 ms report
  // the gap from 0.
  if (now - last_ > largest_) {
    largest_ = now - last_;
    largestFrom_ = Quoted(lastStep_);
    largestTo_ = atEnd ? "the end of the run" : Quoted(step);
  }
  last_ = now;
  lastStep_ = step;  // keeps its capacity: no allocation per yield once warm
}

std::string YieldGaps::Report() const {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(largest_).count();
  std::string text = "Largest gap between yields: " + FormatGrouped(ms) + " ms (" +
                     FormatGrouped(yields_) + (yields_ == 1 ? " yield)" : " yields)");
  // Quoted never returns an empty string, so this is empty only while no gap above zero was seen.
  if (largestFrom_.empty()) return text;
  if (largestFrom_ == largestTo_) return text + ", in " + largestFrom_;
  return text + ", from " + largestFrom_ + " to " + largestTo_;
}

std::string LastLineOf(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsLineEnd(text[end - 1])) --end;
  size_t begin = end;
  while (begin > 0 && !IsLineEnd(text[begin - 1])) --begin;
  std::string line = text.substr(begin, end - begin);
  // A 50-character line becomes 37 characters plus the dots, 40 in all.
  if (line.size() > kStepChars) line = line.substr(0, kStepChars - 3) + "...";
  return line;
}

}  // namespace quillary::cli
