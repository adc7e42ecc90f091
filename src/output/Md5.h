// The MD5 digest of a file (RFC 1321, through OpenSSL's EVP interface) and the
// hexadecimal text of byte strings.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace quillary {

// The digest as 32 upper-case hexadecimal digits, or "" with errorNumber and
// errorText set: -4 empty name, -3 a drive name ("X:"), -2 a folder, -1 an
// empty file, otherwise the errno of a failed open or read with its text.
// When cancel becomes true the reading ends early with ECANCELED (for a
// digest made on a worker thread that is no longer wanted).
std::string GetFileMD5(const std::string& path, int& errorNumber, std::string& errorText,
                       const std::atomic<bool>* cancel = nullptr);

// Two hexadecimal digits per byte, high digit first; spaced puts a space
// between pairs, lower gives small letters, reversed puts the last byte first.
std::string StrToHex(std::string_view bytes, bool spaced, bool lower, bool reversed);

}  // namespace quillary
