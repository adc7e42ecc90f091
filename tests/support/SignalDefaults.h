// For a child that is to be ended by a signal: a signal the test runner
// ignores (nohup) gets its default action back, as a program started from a
// shell has it; a handler already there is kept.
#pragma once

#include <signal.h>

namespace quillary::testing {

inline void UnignoreSignal(int signalNumber) {
  struct sigaction old {};
  if (::sigaction(signalNumber, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
    ::signal(signalNumber, SIG_DFL);
}

}  // namespace quillary::testing
