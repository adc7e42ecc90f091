// Keyboard set-up of the main window and the settings panel.
#include "shell/Keyboard.h"

#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>

#include "shell/FrmMain.h"
#include "shell/FrmParams.h"
#include "shell/Mnemonics.h"
#include "shell/TabOrder.h"

namespace quillary {
namespace {

void HelpOnF1(QWidget& window, FrmMain& main) {
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &window);
  help->setObjectName("helpShortcut");
  help->setContext(Qt::WindowShortcut);
  QObject::connect(help, &QShortcut::activated, &main, &FrmMain::CmdHelpClick);
}

}  // namespace

void SetUpMainWindowKeyboard(FrmMain& window) {
  const MainWidgets& w = window.widgets();
  SetMainWindowMnemonics(w);
  SetTabChain(MainWindowReadingOrder(w));
  // The listing is read, scrolled and copied from, never typed into; Tab
  // goes on to the next control instead of into the text.
  w.txbOutput->setReadOnly(true);
  w.txbOutput->setTabChangesFocus(true);
  w.txbOutput->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  HelpOnF1(window, window);
}

void SetUpParamsKeyboard(FrmParams& panel, FrmMain& main) {
  SetParamsMnemonics(panel.widgets());
  SetTabChain(ParamsReadingOrder(panel.widgets()));
  HelpOnF1(panel, main);
}

}  // namespace quillary
