// The two once-a-second timers of the main window: Timer1 keeps tooltips,
// enabled states and file sizes current; Timer2 drives the elapsed-time clock.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/FileSystem.h"
#include "run/Run.h"
#include "shell/FrmMain.h"
#include "shell/FrmParams.h"

namespace quillary {

void FrmMain::Timer1Timer() {
  if (params_) params_->Housekeeping();
  for (int i : {kInputFile, kSearchResultsFile}) {
    const QString text = w_.txbFile[i]->text();
    w_.txbFile[i]->setToolTip(text.size() > 70 ? text : QString());
  }
  w_.chkUTF8->setEnabled(w_.cmdClearFile[kInputFile]->isEnabled());
  EnableViewConcordanceButton();
  for (int i : {kSearchResultsFile, kKeywordsFile}) {
    bool exists = FileExists(FileField(i));
    w_.cmdViewFile[i]->setEnabled(exists && w_.cmdClearFile[i]->isEnabled());
  }
  w_.cmdClearExtraKeywords->setEnabled(!w_.txbExtraKeywords->text().isEmpty());
  const bool create = IsCreateMode();
  w_.chkCreateIndexFile->setEnabled(create);
  ShowInputFileSize();
  ShowIndexFileSize();
  w_.chkDisable->setEnabled(!w_.txbFile[kConcordanceFile]->text().isEmpty() && create);
}

void FrmMain::Timer2Timer() {
  ElapsedTimeTick(engine_);
}

}  // namespace quillary
