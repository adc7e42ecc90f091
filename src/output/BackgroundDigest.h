// The MD5 digest of the input file made on a worker thread while the run
// reads and scans, so that the concordance header and the index check do not
// read the whole file again on the interface thread.
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <string>

namespace quillary {

class BackgroundDigest {
 public:
  // Starts GetFileMD5(path) on a worker thread (or, when no thread can be
  // had, leaves it to the first Take).
  explicit BackgroundDigest(std::string path);
  // Cancels a digest still being made and waits for its thread to end.
  ~BackgroundDigest();
  BackgroundDigest(const BackgroundDigest&) = delete;
  BackgroundDigest& operator=(const BackgroundDigest&) = delete;

  const std::string& Path() const { return path_; }

  // GetFileMD5's result for the path, error values included; waits for the
  // worker when it is not done, calling yield about every 10 ms meanwhile.
  std::string Take(int& errorNumber, std::string& errorText, const std::function<void()>& yield);

 private:
  struct Result {
    std::string digest;
    int errorNumber = 0;
    std::string errorText;
  };
  Result Compute() const;

  std::string path_;
  std::atomic<bool> cancel_{false};
  std::future<Result> worker_;
  bool taken_ = false;
  Result result_;
};

}  // namespace quillary
