// What the main window offers beyond the listing: the "Plot" button and its
// shortcut opening the plot window, and a context line of the output box
// (double-click or Enter) taken back to its place in the place view. Made by
// the main window; the two windows are made on first use.
#pragma once

#include <QObject>
#include <optional>
#include <string>

class QPlainTextEdit;
class QTextBlock;

namespace quillary {

class FrmMain;
class FrmPlace;
class FrmPlot;

class ListingTools : public QObject {
  Q_OBJECT
 public:
  explicit ListingTools(FrmMain& window);

  // "Plot": search mode plots the keywords; create mode the word under the
  // caret of the output box, else the most frequent listed words.
  void PlotClick();
  // Opens the place view for the line holding the output box's caret, when
  // it is a context line; false (nothing done) for any other line.
  bool ShowPlaceOfCaretLine();

  // The windows, null before their first use.
  FrmPlot* PlotWindow() const { return plot_; }
  FrmPlace* PlaceWindow() const { return place_; }

  // The number of words a create-mode plot shows when no word is chosen.
  static constexpr int kDefaultPlotWords = 10;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool RunUnderWay() const;
  bool TextAtHand() const;
  // The word of the listing that the caret's line belongs to.
  std::optional<std::string> WordAtCaret() const;
  FrmPlot& Plot();
  FrmPlace& Place();

  FrmMain& window_;
  QPlainTextEdit* output_;
  FrmPlot* plot_ = nullptr;
  FrmPlace* place_ = nullptr;
};

}  // namespace quillary
