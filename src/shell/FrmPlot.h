// The plot window: a non-modal window with the dispersion plot of some words,
// a field to type other words into, and "Save image..." to PNG or SVG.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "run/PlotAndPlace.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace quillary {

class FileDialogs;

class FrmPlot : public QWidget {
  Q_OBJECT
 public:
  // Makes the plot of typed words (Windows-1252, as typed); none, with the
  // reason in whyNot, when the words cannot be plotted now.
  using Drawer =
      std::function<std::optional<DispersionPlot>(const std::string& typed, QString& whyNot)>;

  explicit FrmPlot(QWidget* parent, FileDialogs& dialogs);

  void SetDrawer(Drawer drawer) { drawer_ = std::move(drawer); }
  // Shows the plot; words goes into the words field (it may be empty).
  void ShowPlot(DispersionPlot plot, const QString& words);
  // Shows no plot, only the note (why there is nothing to plot).
  void ShowNote(const QString& note);
  // Draws the plot of the words in the field, as "Draw" does.
  void DrawTypedWords();

  // Saves the plot as drawn: SVG when the path ends in .svg, PNG otherwise.
  // False with the reason shown in the note line when it cannot be written.
  bool SaveImage(const QString& path);
  // "Save image...": asks for the file, then saves.
  void SaveImageClick();

  // The widget holding the rows and the ruler, as saved.
  QWidget* Sheet() const;
  QString Note() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* MakeSheet(DispersionPlot plot);
  void SetNote(const QString& note);

  FileDialogs& dialogs_;
  Drawer drawer_;
  QLineEdit* txbPlotWords_ = nullptr;
  QPushButton* cmdDraw_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* lblPlotNote_ = nullptr;
  QPushButton* cmdSaveImage_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
};

}  // namespace quillary
