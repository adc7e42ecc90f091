// The letters of the main window and the settings panel.
#include "shell/Mnemonics.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "shell/FrmMainWidgets.h"
#include "shell/FrmParams.h"

namespace quillary {
namespace {

template <typename Control>
void Mark(Control* control, const char* letter) {
  control->setText(WithMnemonic(control->text(), QString::fromLatin1(letter)));
}

// The place of letter (either case) in a caption whose "&"s are doubled; -1
// when it holds none.
qsizetype LetterAt(const QString& marked, QChar letter, bool wordStartOnly) {
  for (qsizetype i = 0; i < marked.size(); ++i) {
    if (marked[i] == '&') {
      ++i;  // a doubled "&" is no letter
      continue;
    }
    const bool wordStart = i == 0 || !marked[i - 1].isLetterOrNumber();
    if (marked[i].toLower() == letter.toLower() && (wordStart || !wordStartOnly)) return i;
  }
  return -1;
}

}  // namespace

QString WithMnemonic(const QString& caption, const QString& letters) {
  QString marked = caption;
  marked.replace('&', "&&");
  // A letter that starts a word reads best; any place of it serves next.
  for (QChar letter : letters) {
    for (bool wordStartOnly : {true, false}) {
      const qsizetype at = LetterAt(marked, letter, wordStartOnly);
      if (at >= 0) return marked.insert(at, '&');
    }
  }
  return marked;
}

QString WithoutMnemonic(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

void SetMainWindowMnemonics(const MainWidgets& w) {
  Mark(w.optCreate, "c");
  Mark(w.optSearch, "s");
  Mark(w.cmdFile[0], "i");
  Mark(w.chkUTF8, "u");
  Mark(w.cmdFile[3], "n");
  Mark(w.chkDisable, "d");
  Mark(w.lblExtraKeywords, "k");
  Mark(w.cmdFile[2], "y");
  Mark(w.cmdFile[1], "r");
  Mark(w.chkCreateIndexFile, "x");
  Mark(w.cmdViewFile[0], "v");
  Mark(w.cmdSetParameters, "t");
  Mark(w.cmdSaveState, "a");
  Mark(w.lblWordOrder, "w");
  Mark(w.lblContextSize, "z");
  Mark(w.chkFrequencies, "f");
  Mark(w.chkShowLineBreaks, "l");
  Mark(w.chkWarnOnOverwrite, "b");
  Mark(w.chkSaveStateOnQuit, "g");
  Mark(w.cmdOnlineUserManual, "m");
  Mark(w.cmdHelp, "h");
  Mark(w.cmdQuit, "q");
  w.lblExtraKeywords->setBuddy(w.txbExtraKeywords);
  w.lblWordOrder->setBuddy(w.cboWordOrder);
  w.lblContextSize->setBuddy(w.cboContextSize);
}

void SetParamsMnemonics(const ParamsWidgets& w) {
  Mark(w.chkAllowWordsWithHyphens, "h");
  Mark(w.chkAllowWordsWithNumerals, "n");
  Mark(w.chkIgnoreInfrequentWords, "i");
  Mark(w.lblOccurrences, "o");
  Mark(w.chkIgnoreLists, "k");
  Mark(w.Label1, "s");
  Mark(w.cmdSelectStopWordsFile[1], "g");
  Mark(w.cmdSelectStopWordsFile[0], "t");
  Mark(w.cmdListStopWords, "l");
  Mark(w.lblIgnoreTheseWords, "e");
  Mark(w.cmdSaveLoadState[0], "f");
  Mark(w.cmdSaveLoadState[1], "d");
  Mark(w.cmdInitialize, "r");
  Mark(w.cmdClose, "c");
  Mark(w.cmdQuit, "q");
  // The list stands between its check box and "occurrences"; the label after
  // it is the one a label can be.
  w.lblOccurrences->setBuddy(w.cboThresholdFrequency);
  w.Label1->setBuddy(w.txbStopWordsFile);
  w.lblIgnoreTheseWords->setBuddy(w.txbExtraStopWords);
}

}  // namespace quillary
