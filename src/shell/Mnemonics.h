// The Alt+letter of a caption: "&" before the letter, as Qt marks it, added
// to the captions the windows are built with and taken off where a caption
// serves as a message title.
#pragma once

#include <QString>

class QWidget;

namespace quillary {

struct MainWidgets;
struct ParamsWidgets;

// The caption with "&" before the first letter of letters (in their order,
// either case) that it holds; a "&" already in it is doubled so that it shows.
// Without any of the letters the caption gets no mnemonic.
QString WithMnemonic(const QString& caption, const QString& letters);
// The caption as shown: "&x" is "x", "&&" is "&".
QString WithoutMnemonic(const QString& caption);

// The letters the run button's captions take, in order of preference: each
// of "Create concordance", "Search" and "Stop" holds one that no other
// control of the window uses.
inline constexpr const char* kListButtonLetters = "oe";

// Gives the buttons, options, check boxes and the labels of text boxes and
// lists their letters, unique in each window. The Clear and View buttons of
// the file rows have none: five equal captions cannot each carry a letter of
// their own, and each follows its field in the Tab order.
void SetMainWindowMnemonics(const MainWidgets& w);
void SetParamsMnemonics(const ParamsWidgets& w);

}  // namespace quillary
