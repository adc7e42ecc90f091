// The place view: a listing line taken back to the prepared text, the words
// around one of its occurrences with the keyword selected, read-only, and
// "Previous" / "Next" through the line's occurrences, then the word's.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "run/PlotAndPlace.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quillary {

class FrmPlace : public QWidget {
  Q_OBJECT
 public:
  // Words shown on either side of the occurrence.
  static constexpr int kWordsEachSide = 300;

  explicit FrmPlace(QWidget* parent);

  // Shows the first of the places, cut from text (the prepared text of the
  // run that found them; it must stay unchanged while they are shown).
  void ShowPlaces(const std::string& text, LinePlaces places);
  // Shows no place, only why (the text is gone, the line is not the run's).
  void ShowNote(const QString& note);
  // The text the places were cut from has changed: stepping ends.
  void TextReleased();

  // Asked before each step: false when the text may have changed meanwhile
  // (a run under way), which ends the stepping.
  void SetTextCheck(std::function<bool()> check) { textCheck_ = std::move(check); }
  // The box takes the font of the box the listing is shown in.
  void SetTextFont(const QFont& font);

  void Step(int by);  // Previous: -1, Next: +1
  size_t Current() const { return current_; }
  QString OccurrenceText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowCurrent();
  void EnableSteps();

  const std::string* text_ = nullptr;
  std::function<bool()> textCheck_;
  LinePlaces places_;
  size_t current_ = 0;
  QLabel* lblPlaceWord_ = nullptr;
  QLabel* lblOccurrence_ = nullptr;
  QPlainTextEdit* txbPlace_ = nullptr;
  QPushButton* cmdPrevious_ = nullptr;
  QPushButton* cmdNext_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
};

}  // namespace quillary
