// MD5 of a file in blocks of 16384 bytes, and hexadecimal text.
#include "output/Md5.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/FileSystem.h"

namespace quillary {

namespace {

constexpr size_t kBlockSize = 16384;

// Lets the unique_ptr in DigestFile release the context on every return path, early failures
// included.
struct CtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Digests an open file; false with errorNumber set on a read failure or a
// cancel.
bool DigestFile(int fd, std::string& digest, int& errorNumber, const std::atomic<bool>* cancel) {
  std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
  // OpenSSL reports failure here without setting errno, so a missing context and a refused start
  // both become ENOMEM.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) {
    errorNumber = ENOMEM;
    return false;
  }
  char block[kBlockSize];
  for (;;) {
    // Checked before each read, so a cancel takes effect after at most one more block; relaxed
    // order is enough because the flag guards no other data.
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      errorNumber = ECANCELED;
      return false;
    }
    ssize_t n = ::read(fd, block, sizeof block);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data arrived; the loop tries again, passing the
      // cancel check first.
      if (errno == EINTR) continue;
      errorNumber = errno;
      return false;
    }
    EVP_DigestUpdate(ctx.get(), block, static_cast<size_t>(n));
  }
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(ctx.get(), md, &length);
  // The digest is raw bytes that may include zeros, so the length is passed explicitly.
  digest.assign(reinterpret_cast<const char*>(md), length);
  return true;
}

}  // namespace

std::string GetFileMD5(const std::string& path, int& errorNumber, std::string& errorText,
                       const std::atomic<bool>* cancel) {
  errorNumber = 0;
  errorText.clear();
  // The cases found before opening get negative codes, which cannot collide with the positive
  // errno values used below.
  if (path.empty()) {
    errorNumber = -4;
    return "";
  }
  if (path.size() == 2 && path[1] == ':') {
    errorNumber = -3;
    errorText = "Drive, not file";
    return "";
  }
  if (FolderExists(path)) {
    errorNumber = -2;
    errorText = "Folder, not file";
    return "";
  }
  // A missing file skips this case and gets its errno from open.
  if (FileExists(path) && FileLength(path) == 0) {
    errorNumber = -1;
    errorText = "Zero-length file";
    return "";
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string digest;
  if (fd < 0) {
    errorNumber = errno;
  } else {
    DigestFile(fd, digest, errorNumber, cancel);
    ::close(fd);
  }
  if (errorNumber != 0) {
    errorText = std::strerror(errorNumber);
    return "";
  }
  return StrToHex(digest, false, false, false);
}

std::string StrToHex(std::string_view bytes, bool spaced, bool lower, bool reversed) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  // Taking unsigned char keeps bytes above 127 from giving negative indexes; 63 gives digits 3 and
  // 15, "3F".
  auto pairOf = [&](unsigned char b) {
    std::string pair{kDigits[b / 16], kDigits[b % 16]};
    if (spaced) pair += ' ';
    return pair;
  };
  if (reversed) {
    // Reverses bytes, not digits: 12 AB becomes "AB12".
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it)
      out += pairOf(static_cast<unsigned char>(*it));
  } else {
    for (char c : bytes) out += pairOf(static_cast<unsigned char>(c));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (lower)
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return (c >= 'A' && c <= 'F') ? static_cast<char>(c + 32) : c; });
  return out;
}

}  // namespace quillary
