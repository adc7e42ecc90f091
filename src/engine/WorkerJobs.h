// Jobs on worker threads while the window is served, and the cut of a text
// into parts that a scan from the start would see alike.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Engine.h"

namespace quillary {

// About count parts of text, each after the first beginning at a space
// (where a scan from the start finds the same tokens); at most 256.
std::vector<size_t> CutAtSpaces(std::string_view text, int count);

// Runs job(k) for k = 0..count-1 on threads of their own while the window
// is served every 10 ms (progress() then draws the bar); a stop sets stop.
// A job's exception is thrown here once every job has ended.
template <class Job, class Progress>
void RunOnWorkers(Engine& engine, size_t count, std::atomic<bool>& stop, Job job,
                  Progress progress) {
  std::mutex mutex;
  std::condition_variable finished;
  size_t running = count;
  std::exception_ptr error;
  auto work = [&](size_t k) {
    try {
      job(k);
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex);
      if (!error) error = std::current_exception();
      stop = true;
    }
    std::lock_guard<std::mutex> lock(mutex);
    --running;
    finished.notify_one();
  };
  std::vector<std::thread> threads;
  for (size_t k = 0; k < count; ++k) {
    try {
      threads.emplace_back(work, k);
    } catch (...) {
      work(k);  // no thread to be had: this job on this thread
    }
  }
  const bool yields = engine.blnStartUpCompleted;
  std::unique_lock<std::mutex> lock(mutex);
  while (!finished.wait_for(lock, std::chrono::milliseconds(10), [&] { return running == 0; })) {
    lock.unlock();
    progress();
    if (yields) engine.ui->ProcessEvents();
    if (engine.blnStop) stop = true;
    lock.lock();
  }
  lock.unlock();
  for (std::thread& t : threads) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace quillary
