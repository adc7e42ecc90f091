// What identifies the prepared text a word table was scanned from: its
// length, the longest word listed, and a 64-bit hash of every byte. The
// index file carries it in a skippable frame (which zstd -dc passes over), so
// that a later run sees in one memory pass whether the index was made from
// the same prepared text, that is under the same settings.
#pragma once

#include <string>
#include <string_view>

#include "platform/Yield.h"

namespace quillary {

// "prepared-text 1 LENGTH MAXWORDLENGTH HASH" (the hash in 16 hex digits);
// the hash is made on up to threads threads, the same on any number, yield
// called between rounds of kParallelSliceBytes.
std::string PreparedTextFingerprint(std::string_view text, int maxWordLength, int threads,
                                    const YieldFunction& yield = {});

// True when fingerprint is one this build makes (a later version is not).
bool IsKnownFingerprint(std::string_view fingerprint);

}  // namespace quillary
