// Opening a file or a web address with the program the desktop associates with
// it, and the messages shown when the desktop cannot.
#pragma once

#include <string>

namespace quillary {

class UserInterface;

// The desktop's code for "no application is associated with this file type";
// the desktop call reports only success or failure, so every failure to open
// a file is this.
inline constexpr int kNoAssociationErrorCode = 31;

// Asks the desktop to open path. On failure, when showError, shows
// "Error when opening file <path>." (plus a line about the missing
// association when mentionAssociation) with the exclamation icon, titled
// "Error". Returns whether the desktop opened it.
bool OpenWithAssociatedProgram(UserInterface& ui, const std::string& path, bool showError,
                               bool mentionAssociation);
std::string OpenFailureMessage(const std::string& path, bool mentionAssociation);

// Opens a web address in the associated program (the default browser), or a
// file (a path or a file:// address) in the program of its type. A failure is
// reported: for an address, that no browser could be started; for a file, as
// code kNoAssociationErrorCode naming the file's extension.
void LaunchWebPage(UserInterface& ui, const std::string& address);

// An address with a scheme other than file:// ("https://...").
bool IsWebAddress(const std::string& address);
std::string NoBrowserMessage(const std::string& address);

// The lower-case text after the last "." of the address's last part (after
// the last "/" or "\"); "" when that part has no ".".
std::string AddressExtension(const std::string& address);

// The message for a launch that failed with code (32 or below): codes 2, 8
// and 31 get a second paragraph, others only the code. ext names the type for 31.
std::string LaunchErrorMessage(int code, const std::string& ext);
inline constexpr const char* kLaunchErrorTitle = "Cannot launch web browser";

}  // namespace quillary
