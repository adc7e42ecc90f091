// The caption of the run button cmdListWords, which doubles as the stop button.
#pragma once

#include <string>

#include "engine/Engine.h"

namespace quillary {

// A non-empty caption is shown as it is; "" restores the mode caption
// (program text 3 in create mode, 4 in search mode).
void SetListButtonCaption(Engine& engine, const std::string& caption);

}  // namespace quillary
