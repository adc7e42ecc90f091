// Where the Help button puts the main window and the help viewer beside it,
// and the message shown when the viewer does not fit the screen.
#pragma once

#include <string>

namespace quillary {

inline constexpr const char* kHelpFileName = "xqv_help.txt";
inline constexpr const char* kHelpViewerCaption = "Help for Quillary";
inline constexpr const char* kHelpDoesNotFitTitle = "Help file";

// The main window's left edge while help is shown, and the room the viewer
// leaves free: 300 at either side of the pair of windows.
inline constexpr int kHelpMainWindowLeft = 300;

struct HelpPlacement {
  bool fits = false;       // false: show HelpDoesNotFitMessage() and no viewer
  int mainWindowLeft = 0;  // kHelpMainWindowLeft when it fits, 0 when not
  int viewerLeft = 0, viewerTop = 0, viewerWidth = 0, viewerHeight = 0;
};

// All values in twips (the 300 and 600 of the rule are twips), screen
// coordinates of outer window frames. The viewer is as high as the main window
// and takes the screen's width less the main window and 600; it does not fit
// when that width would be negative.
HelpPlacement PlaceHelpViewer(int screenWidth, int mainWindowTop, int mainWindowWidth,
                              int mainWindowHeight);

// The six lines (CR LF between them, Windows-1252) shown with no icon, titled
// kHelpDoesNotFitTitle; they name the online manual (program texts 122, 15).
std::string HelpDoesNotFitMessage();

}  // namespace quillary
