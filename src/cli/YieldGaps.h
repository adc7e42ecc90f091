// The largest time between two calls that reach the interface's event loop
// in a run (--report-yields): how long the window would stay unserved.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace quillary::cli {

class YieldGaps {
 public:
  using Clock = std::chrono::steady_clock;

  // The run's start, its yields and its end; the step is the one then shown
  // (the last line the run wrote to the output box).
  void Start(Clock::time_point now, const std::string& step);
  void Yield(Clock::time_point now, const std::string& step);
  void End(Clock::time_point now);

  bool Started() const { return started_; }
  int64_t Yields() const { return yields_; }
  Clock::duration LargestGap() const { return largest_; }

  // "Largest gap between yields: 37 ms (1,234 yields), from "Sorting ..."
  // to "Listing ..."": the steps shown when the gap began and ended (one,
  // when both are the same).
  std::string Report() const;

 private:
  void Mark(Clock::time_point now, const std::string& step, bool atEnd);
  bool started_ = false;
  int64_t yields_ = 0;
  Clock::time_point last_{};
  std::string lastStep_;
  Clock::duration largest_{};
  std::string largestFrom_;
  std::string largestTo_;
};

// The last non-empty line of an output-box text, shortened for a report.
std::string LastLineOf(const std::string& text);

}  // namespace quillary::cli
