// Taking an input file: one sequence for the window and quillary-cli.
#include "run/TakeInputFile.h"

#include "input/Screening.h"
#include "input/TextOps.h"
#include "output/IndexFile.h"
#include "output/InputDigest.h"
#include "platform/FileSystem.h"
#include "run/StopWordChoice.h"
#include "text/ProgramText.h"

namespace quillary {
namespace {

// Our own output files are refused as input.
bool RefuseOwnFile(Engine& engine, const std::string& path) {
  // A name that passes both tests gets the concordance message, as that test comes first; a null
  // refusal means the file may be taken.
  const char* refusal = IsConcordanceFileName(path) ? "This is an XQV concordance file."
                        : IsIndexFileName(path)     ? "This is an XQV index file."
                                                    : nullptr;
  if (refusal)
    engine.ui->MessageBox(refusal, "Invalid input", MsgIcon::Exclamation, MsgButtons::Ok);
  return refusal != nullptr;
}

bool RefuseFalseDocx(Engine& engine, const std::string& path) {
  // Only a result of 1 passes; every other value is refused with the message.
  if (HasZipSignature(path) == 1) return false;
  engine.ui->MessageBox("The file " + path + "\r\n" +
                            "has a 'docx' extension but does not appear to be an MS Word "
                            "'docx' file.",
                        ProgramText(34), MsgIcon::Exclamation, MsgButtons::Ok);
  return true;
}

// The front end's own screening, when it has one.
bool Screen(Engine& engine, const std::string& path, const InputTaking& how, bool& utf8) {
  // A screening function given by the front end replaces the standard one entirely, so
  // serveWhileScreening has no effect then.
  if (how.screen) return how.screen(path, utf8);
  UserInterface& ui = *engine.ui;
  YieldFunction yield;
  if (how.serveWhileScreening) yield = [&ui] { ui.ProcessEvents(); };
  return ScreenInputFile(engine, path, yield, utf8);
}

}  // namespace

bool ScreenInputFile(Engine& engine, const std::string& path, const YieldFunction& yield,
                     bool& utf8) {
  UserInterface& ui = *engine.ui;
  ScreeningContext context{ui, engine.blnMacWarningShown, [&ui] { ui.ReinitializeSettings(); },
                           yield};
  // Reset first, so a value left by the caller cannot pass for a finding.
  utf8 = false;
  int kind = 0;
  return ScreenTextFile(context, path, false, utf8, kind, false);
}

// Each refusal returns at once with its reason, so later steps run only for a file still accepted.
// The order also decides what a refusal leaves behind: the first two keep the old output, while
// the later ones come after it was emptied.
TakenInput TakeInputFile(Engine& engine, const std::string& path, const InputTaking& how) {
  TakenInput taken;
  if (how.digestForIndex && FileExists(IndexFileNameFor(path))) StartInputDigest(engine);
  if (RefuseOwnFile(engine, path)) {
    taken.refusal = InputRefusal::OwnFile;
    return taken;
  }
  taken.extension = LowerCaseExtension(path);
  if (!CheckInputFile(engine, path)) {
    taken.refusal = InputRefusal::Check;
    return taken;
  }
  ClearOutputForNewInput(engine);
  if (how.checked) how.checked(taken.extension);
  // A substring test, so "htm", "html" and "xhtml" all match.
  if (how.markupSkipsLists && taken.extension.find("htm") != std::string::npos) {
    engine.controls.chkIgnoreLists = 1;
    engine.ui->ControlsChanged();
  }
  if (!taken.IsDocx()) {
    engine.ui->AppendOutputText("Checking file ...\r\n");
    const bool readable = Screen(engine, path, how, taken.utf8);
    engine.ui->SetOutputText("");
    // Leaves before chkUTF8 is set. Without refuseUnreadable the file goes on with whatever
    // encoding the screening reported.
    if (!readable && how.refuseUnreadable) {
      taken.refusal = InputRefusal::Unreadable;
      return taken;
    }
    // The user's choice wins: with readAsUtf8 false and UTF-8 found, chkUTF8 becomes 0 while
    // taken.utf8 stays true. This must precede the stop-word choice, which reads chkUTF8 to detect
    // the language.
    engine.controls.chkUTF8 = how.readAsUtf8.value_or(taken.utf8) ? 1 : 0;
    engine.ui->Repaint();
    if (how.chooseStopWords) ChooseStopWordsForDocument(engine);
  } else if (RefuseFalseDocx(engine, path)) {
    taken.refusal = InputRefusal::NotDocx;
    return taken;
  }
  // Reached by text and DOCX files alike, once no refusal is left.
  if (how.offerIndex) TryUseIndexFile(engine);
  return taken;
}

std::string LowerCaseExtension(const std::string& path) {
  return GetExtension(path, true);
}

bool IsDocxInput(const std::string& path) {
  return IsDocxFile(path);
}

void UseDerivedConcordanceFile(Engine& engine) {
  Controls& c = engine.controls;
  // The row is set first and then copied, so both hold the same name; a name entered there before
  // is replaced.
  c.txbFile[kConcordanceFile] = DeriveConcordanceFileName(engine, c.txbFile[kInputFile]);
  engine.strConcordanceFile = c.txbFile[kConcordanceFile];
}

}  // namespace quillary
