// The refusal of a text too long for the word table's positions.
#include "engine/TextLimits.h"

#include "platform/NumberFormat.h"

namespace quillary {

std::string TextTooLargeMessage() {
  return "This file is too large: its prepared text holds more than " +
         FormatGrouped(kMaxPreparedTextLength) + " characters.";
}

bool CheckPreparedTextLength(Engine& engine) {
  if (PreparedLengthFits(static_cast<int64_t>(engine.strLine1.size()))) return true;
  std::string().swap(engine.strLine);
  std::string().swap(engine.strLine1);
  engine.ui->MessageBox(TextTooLargeMessage(), "File too large", MsgIcon::Exclamation,
                        MsgButtons::Ok);
  return false;
}

}  // namespace quillary
