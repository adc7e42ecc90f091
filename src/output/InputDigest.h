// The input file's digest for a run: started when the run starts, taken by
// the concordance header and the index check, ended with the run.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace quillary {

// Starts the digest of the present input file (txbFile(0)), replacing any
// earlier one.
void StartInputDigest(Engine& engine);
// Ends the digest of the run: a thread still at work is cancelled and joined.
void StopInputDigest(Engine& engine);
// The digest of the present input file: the one started for it, waited for
// while the window is served, or, when none was started or the input has
// changed since, GetFileMD5 as it stands.
std::string InputFileMD5(Engine& engine, int& errorNumber, std::string& errorText);

}  // namespace quillary
