// The session a front end owns: the engine's state, and its start. The window
// and quillary-cli start a session the same way before they take a file.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace quillary {

struct SessionStart {
  bool ok = false;      // the program texts are loaded
  std::string failure;  // otherwise the message that ends the program
};

// Finds the program's folder and loads its program texts (xqv.dat), then sets
// the version text, the data folder's name, the run button's caption and the
// engine's limits. A session whose texts cannot be loaded cannot go on.
SessionStart StartSession(Engine& engine);

// Names the state file, xqv.usr in the program's data folder, making the
// folder when it is missing. Only the window keeps its state there.
void UseStateFile(Engine& engine);

}  // namespace quillary
