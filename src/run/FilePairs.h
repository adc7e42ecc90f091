// The files of a run that must be different files: what is written must never
// be what is read (the input, the stop-words or keywords file), nor another
// file the run writes. Compared as files, not as typed names: "./in.txt",
// a symbolic link to it and a hard link of it are all the input.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace quillary {

// False, with the message shown under title, when two files of the coming
// run are one file.
bool CheckFilePairs(Engine& engine, const std::string& title);

}  // namespace quillary
