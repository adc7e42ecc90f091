// The language of a DOCX document for the choice of its stop words, by the
// letter rule that text and HTML documents get (LanguageDetection.h). A
// paragraph of the document stands for a line of a text file.
#pragma once

#include <string>

#include "platform/UserInterface.h"

namespace quillary {

// Reads the start of word/document.xml straight from the archive (no
// temporary folder) and applies the letter rule to the text of its first
// forty paragraphs. An archive that cannot be read gives defaultCode, as an
// unreadable text does; the run reports it. ui is the collection's, which
// is never asked anything here (no stop request, no progress bar).
std::string DetectDocxLanguage(const std::string& path, UserInterface& ui,
                               const std::string& defaultCode);

}  // namespace quillary
