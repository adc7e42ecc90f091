// --settings: starting quillary-cli from a settings (.qst) or state file.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace quillary::cli {

// Reads the file into the controls as loading settings in the window does
// (the mode lines included). False, with the message printed, when the file
// cannot be read or holds an invalid list index.
bool ApplySettingsFile(Engine& engine, const std::string& path);

}  // namespace quillary::cli
