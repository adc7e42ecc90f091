// Opening files and addresses through the desktop, with the failure messages.
#include "shell/OpenWith.h"

#include "platform/UserInterface.h"
#include "text/Cp1252Case.h"

namespace quillary {
namespace {

// Ends each line of the messages built here; QtUserInterface takes the CR out again before a
// message box shows them.
const std::string kCrLf = "\r\n";

}  // namespace

std::string OpenFailureMessage(const std::string& path, bool mentionAssociation) {
  std::string text = "Error when opening file " + path + ".";
  if (mentionAssociation) text += kCrLf + "Perhaps the file extension has no association.";
  return text;
}

bool OpenWithAssociatedProgram(UserInterface& ui, const std::string& path, bool showError,
                               bool mentionAssociation) {
  // The member of the same name does the opening. A success is silent, and a failure is still
  // returned when showError is false, so the caller can act on it.
  if (ui.OpenWithAssociatedProgram(path)) return true;
  if (showError)
    ui.MessageBox(OpenFailureMessage(path, mentionAssociation), "Error", MsgIcon::Exclamation,
                  MsgButtons::Ok);
  return false;
}

std::string AddressExtension(const std::string& address) {
  // The last part is cut off first, so that a dot in a folder or host name does not count:
  // "/a.b/readme" gives "", while "C:\docs\My.Notes.TXT" gives "txt".
  const size_t slash = address.find_last_of("/\\");
  const std::string lastPart = slash == std::string::npos ? address : address.substr(slash + 1);
  const size_t dot = lastPart.rfind('.');
  if (dot == std::string::npos) return "";
  // With the dot at the very end, as in "notes.", dot + 1 equals the length, which substr accepts,
  // and the result is "".
  return LowerCaseCp1252(std::string_view(lastPart).substr(dot + 1));
}

std::string LaunchErrorMessage(int code, const std::string& ext) {
  std::string text = "Error launching web browser, error code = " + std::to_string(code) + ".";
  const std::string paragraph = kCrLf + kCrLf;
  // Only code 31 uses ext, so for the other codes it may be empty.
  switch (code) {
    case 31:
      return text + paragraph + "File extension '" + ext +
             "' is not associated with any application program.";
    case 8:
      return text + paragraph + "Out of memory.";
    case 2:
      return text + paragraph + "Please try once more.";
    default:
      return text;
  }
}

bool IsWebAddress(const std::string& address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string::npos) return false;
  return LowerCaseCp1252(std::string_view(address).substr(0, scheme)) != "file";
}

std::string NoBrowserMessage(const std::string& address) {
  return "No web browser could be started to open" + kCrLf + address + ".";
}

void LaunchWebPage(UserInterface& ui, const std::string& address) {
  // The text is built only after a failure; IsWebAddress then chooses which of the two messages
  // fits.
  if (ui.OpenWithAssociatedProgram(address)) return;
  // The desktop says only that it failed: for an address that means no
  // browser; for a file, nothing that opens its type.
  const std::string text = IsWebAddress(address) ? NoBrowserMessage(address)
                                                 : LaunchErrorMessage(kNoAssociationErrorCode,
                                                                      AddressExtension(address));
  ui.MessageBox(text, kLaunchErrorTitle, MsgIcon::Exclamation, MsgButtons::Ok);
}

}  // namespace quillary
