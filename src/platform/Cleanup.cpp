// A fixed table of names, read by the signal handler without locks or memory
// allocation: a slot is filled first and published by its state.
#include "platform/Cleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

namespace quillary {
namespace {

constexpr int kSlots = 32;
// kFilling claims a slot while its fields are written: no other thread can take it, and the signal
// handler passes it over.
enum SlotState : int { kFree = 0, kFilling = 1, kActive = 2 };

struct Slot {
  std::atomic<int> state{kFree};
  int folderFd = AT_FDCWD;
  bool isFolder = false;
  char name[PATH_MAX] = {};
};

Slot slots[kSlots];

void RemoveRegistered() {
  for (Slot& slot : slots)
    if (slot.state.load() == kActive && !slot.isFolder) ::unlinkat(slot.folderFd, slot.name, 0);
  // Folders in passes: an outer one goes once the inner ones are gone.
  bool removed[kSlots] = {};
  // With folder "a" in slot 0 and "a/b" in slot 1, the first pass fails on "a" and removes "a/b",
  // the second removes "a", and the third removes nothing and ends the loop.
  for (int pass = 0; pass < kSlots; ++pass) {
    bool any = false;
    for (int i = 0; i < kSlots; ++i) {
      Slot& slot = slots[i];
      if (removed[i] || slot.state.load() != kActive || !slot.isFolder) continue;
      if (::unlinkat(slot.folderFd, slot.name, AT_REMOVEDIR) == 0) removed[i] = any = true;
    }
    if (!any) break;
  }
}

void OnEndingSignal(int signalNumber) {
  RemoveRegistered();
  struct sigaction deflt {};
  deflt.sa_handler = SIG_DFL;
  ::sigaction(signalNumber, &deflt, nullptr);
  // A signal is blocked while its handler runs, so it is unblocked for raise to end the program at
  // once by the default action.
  sigset_t set;
  ::sigemptyset(&set);
  ::sigaddset(&set, signalNumber);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signalNumber);
}

void InstallHandlers() {
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    if (::sigaction(signalNumber, nullptr, &old) != 0 || old.sa_handler != SIG_DFL ||
        (old.sa_flags & SA_SIGINFO))
      continue;
    // The full mask set below keeps other signals from interrupting the removal on this thread.
    struct sigaction handler {};
    handler.sa_handler = OnEndingSignal;
    ::sigfillset(&handler.sa_mask);
    ::sigaction(signalNumber, &handler, nullptr);
  }
}

}  // namespace

int RegisterCleanup(int folderFd, const std::string& name, bool isFolder) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
  // The length limit leaves room for the terminating null copied below.
  if (name.empty() || name.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    // The descriptor is kept, not duplicated, so the caller must unregister before closing it.
    slots[i].folderFd = folderFd;
    slots[i].isFolder = isFolder;
    std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
    // The state is stored last, so a handler that sees kActive also sees the complete name and
    // folder.
    slots[i].state.store(kActive);
    return i;
  }
  return -1;
}

void UnregisterCleanup(int ticket) {
  // The range check lets a caller pass the -1 of a failed registration.
  if (ticket >= 0 && ticket < kSlots) slots[ticket].state.store(kFree);
}

}  // namespace quillary
