// The run button's caption, kept in the engine and shown through the window.
#include "engine/RunButton.h"

#include "text/ProgramText.h"

namespace quillary {

void SetListButtonCaption(Engine& engine, const std::string& caption) {
  if (!caption.empty())
    engine.strListButtonCaption = caption;
  else
    engine.strListButtonCaption =
        ProgramText(engine.controls.optCreate ? kCreateCaptionText : kSearchCaptionText);
  engine.ui->ShowListButtonCaption(engine.strListButtonCaption);
}

}  // namespace quillary
