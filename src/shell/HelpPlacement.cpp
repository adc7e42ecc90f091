// The geometry of the Help button, kept apart from widgets so it can be tested.
#include "shell/HelpPlacement.h"

#include "text/ProgramText.h"

namespace quillary {

HelpPlacement PlaceHelpViewer(int screenWidth, int mainWindowTop, int mainWindowWidth,
                              int mainWindowHeight) {
  HelpPlacement place;
  const int viewerWidth = screenWidth - mainWindowWidth - 600;
  if (viewerWidth < 0) return place;  // a window cannot have a negative width

  place.fits = true;
  place.mainWindowLeft = kHelpMainWindowLeft;
  place.viewerTop = mainWindowTop;
  place.viewerWidth = viewerWidth;
  place.viewerHeight = mainWindowHeight;
  if (place.mainWindowLeft + mainWindowWidth + viewerWidth < screenWidth) {
    place.viewerLeft = place.mainWindowLeft + mainWindowWidth;
    return place;
  }
  // Not reached with the fixed left edge above; kept so that a change of that
  // edge still gives a viewer that ends at the screen's right edge.
  place.viewerLeft = screenWidth * 2 / 3;
  place.viewerWidth = screenWidth - place.viewerLeft;
  return place;
}

std::string HelpDoesNotFitMessage() {
  const std::string crLf = "\r\n";
  return "Error: Probably the screen resolution is" + crLf + "too small to display the help file." +
         crLf + crLf + ProgramText(122) + crLf + ProgramText(15) + crLf +
         "You can click on the link at lower left.";
}

}  // namespace quillary
