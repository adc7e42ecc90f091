// The input digest on a worker thread.
#include "output/BackgroundDigest.h"

#include <system_error>

#include "output/Md5.h"
#include "platform/Yield.h"

namespace quillary {

BackgroundDigest::BackgroundDigest(std::string path) : path_(std::move(path)) {
  try {
    worker_ = std::async(std::launch::async, [this] { return Compute(); });
  } catch (const std::system_error&) {
    // No thread to be had: Take computes it on the caller's thread.
  }
}

BackgroundDigest::~BackgroundDigest() {
  cancel_.store(true, std::memory_order_relaxed);
  if (worker_.valid()) worker_.wait();
}

BackgroundDigest::Result BackgroundDigest::Compute() const {
  Result result;
  result.digest = GetFileMD5(path_, result.errorNumber, result.errorText, &cancel_);
  return result;
}

std::string BackgroundDigest::Take(int& errorNumber, std::string& errorText,
                                   const std::function<void()>& yield) {
  if (!taken_) {
    result_ = worker_.valid() ? WaitYielding(worker_, yield) : Compute();
    taken_ = true;
  }
  errorNumber = result_.errorNumber;
  errorText = result_.errorText;
  return result_.digest;
}

}  // namespace quillary
