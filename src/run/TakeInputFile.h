// Taking an input file, as the window takes one chosen with its dialog and
// quillary-cli the one it is given: the checks, the screening, the stop-word
// choice for its language and the offer of its index file.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "platform/Yield.h"
#include "run/FileFields.h"

namespace quillary {

// What differs between the front ends when they take a file.
struct InputTaking {
  // Let the interface process events during the whole-file UTF-8 check.
  bool serveWhileScreening = false;
  // Screens a text file instead of ScreenInputFile: the window serves itself
  // meanwhile with the controls that could start something else disabled.
  std::function<bool(const std::string& path, bool& utf8)> screen;
  // The encoding the user named for a text file, over what the screening found.
  std::optional<bool> readAsUtf8;
  // An HTML file sets the "ignore lists" option.
  bool markupSkipsLists = true;
  // Load the stop words that fit the document's language (never for DOCX).
  bool chooseStopWords = true;
  // Offer the input's index file.
  bool offerIndex = true;
  // Start the input's digest first when it has an index file: the index
  // check offered later needs it.
  bool digestForIndex = false;
  // A text file the screening refuses is not taken. The window goes on with
  // it: the screening's message has told the user, and the run refuses it.
  bool refuseUnreadable = false;
  // Called once the file has passed the checks, before it is screened, with
  // its lower-case extension: the window sets up its rows for the file's kind.
  std::function<void(const std::string& extension)> checked;
};

enum class InputRefusal {
  None,
  OwnFile,     // a concordance or index file of ours; said in a message
  Check,       // CheckInputFile refused it and said why
  Unreadable,  // the screening refused it and said why (refuseUnreadable)
  NotDocx,     // a "docx" extension without a ZIP signature; said in a message
};

struct TakenInput {
  InputRefusal refusal = InputRefusal::None;
  std::string extension;  // lower case; empty when refused as our own file
  bool utf8 = false;      // the screening found UTF-8 (never for DOCX)
  bool Taken() const { return refusal == InputRefusal::None; }
  bool IsDocx() const { return extension == "docx"; }
};

// Takes path (the input row) as a new input: refuses our own files and what
// CheckInputFile refuses, empties the output, screens a text file (setting
// chkUTF8 to what it found) or checks a DOCX file's signature, then, as how
// asks, chooses the stop words and offers the index file.
TakenInput TakeInputFile(Engine& engine, const std::string& path, const InputTaking& how);

// Screens a text file as taking it does: false when it cannot be read as
// text (after a message); utf8 is set to whether it is UTF-8. yield is called
// between the blocks of the whole-file check.
bool ScreenInputFile(Engine& engine, const std::string& path, const YieldFunction& yield,
                     bool& utf8);

// The lower-case extension of path ("" for none).
std::string LowerCaseExtension(const std::string& path);
// A "docx" extension and a ZIP signature.
bool IsDocxInput(const std::string& path);

// Sets the concordance row, and strConcordanceFile, to the name derived from
// the input row.
void UseDerivedConcordanceFile(Engine& engine);

}  // namespace quillary
