// A main window for widget tests: its own temporary data folder, message boxes
// answered from a script and recorded, file dialogs answered from a queue,
// pop-ups, help and opened files recorded instead of shown.
#pragma once

#include <QAbstractButton>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "shell/FileDialogs.h"
#include "shell/FrmMain.h"
#include "shell/FrmParams.h"

namespace quillary::testing {

class ScriptedDialogs : public FileDialogs {
 public:
  std::deque<QString> answers;  // "" cancels; an empty queue cancels too
  std::deque<QString> filters;  // the filters chosen in dialogs that ask for one
  std::vector<FileDialogRequest> requests;

  QString GetFileName(QWidget*, const FileDialogRequest& request) override {
    requests.push_back(request);
    if (request.selectedFilter && !filters.empty()) {
      *request.selectedFilter = filters.front();
      filters.pop_front();
    }
    if (answers.empty()) return QString();
    QString answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class ShellHarness {
 public:
  QTemporaryDir dir;
  std::unique_ptr<FrmMain> window;
  ScriptedDialogs dialogs;
  std::vector<MessageRequest> messages;
  std::deque<MsgAnswer> answers;  // for questions, in order
  MsgAnswer defaultAnswer = MsgAnswer::No;
  std::vector<PopUpRequest> popUps;
  std::vector<QUrl> opened;
  bool openSucceeds = true;
  int helpShown = 0;

  ShellHarness() {
    QStandardPaths::setTestModeEnabled(true);
    // Our own data folder follows XDG_DATA_HOME; Qt's test mode does not move it.
    qputenv("XDG_DATA_HOME", dir.filePath("xdg").toUtf8());
    MakeWindow();
  }

  // A new main window, as when the program starts again: the same data folder,
  // the same scripted answers and recorders.
  void MakeWindow() {
    window.reset();
    window = std::make_unique<FrmMain>();
    window->SetFileDialogs(&dialogs);
    window->SetHelpHook([this] { ++helpShown; });
    QtUserInterface& ui = window->ui();
    ui.SetPrompter([this](const MessageRequest& request) {
      messages.push_back(request);
      if (request.buttons == MsgButtons::Ok) return MsgAnswer::Ok;
      if (answers.empty()) return defaultAnswer;
      MsgAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    });
    ui.SetPopUpHook([this](const PopUpRequest& request) { popUps.push_back(request); });
    ui.SetOpener([this](const QUrl& url) {
      opened.push_back(url);
      return openSucceeds;
    });
  }

  // The state file of this harness's data folder.
  QString StateFile() const { return dir.filePath("xdg/Quillary/xqv.usr"); }

  // Start-up; "View Settings?" gets the answer given.
  bool Start(MsgAnswer viewSettings = MsgAnswer::No) {
    answers.push_back(viewSettings);
    return window->FormLoad();
  }

  Engine& engine() { return window->engine(); }
  const MainWidgets& w() const { return window->widgets(); }
  const ParamsWidgets& p() { return window->Params()->widgets(); }

  template <typename T>
  T* Find(const char* name) const {
    return window->findChild<T*>(name);
  }

  QString Path(const QString& name) const { return dir.filePath(name); }
  QString WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return Path(name);
  }

  // Texts of the messages so far, and whether one had exactly this text.
  bool HasMessage(const std::string& text) const {
    for (const MessageRequest& m : messages)
      if (m.text == text) return true;
    return false;
  }
  const MessageRequest* FindMessage(const std::string& text) const {
    for (const MessageRequest& m : messages)
      if (m.text == text) return &m;
    return nullptr;
  }

  // Chooses path in the dialog behind a file button.
  void ChooseFile(int index, const QString& path) {
    dialogs.answers.push_back(path);
    window->CmdFileClick(index);
  }

  // Presses the button of that object name, in the main window or the
  // settings panel, as a user would: false when there is no such button or
  // it cannot be pressed (disabled).
  bool Press(const QString& name) {
    QAbstractButton* button = window->findChild<QAbstractButton*>(name);
    if (!button && window->Params()) button = window->Params()->findChild<QAbstractButton*>(name);
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
  }

  std::string Output() { return window->ui().OutputText(); }
};

}  // namespace quillary::testing
