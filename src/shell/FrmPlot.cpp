// The plot window: its rows as labels and strips, the words field, saving.
#include "shell/FrmPlot.h"

#include <QBuffer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include "platform/NumberFormat.h"
#include "run/PlotAndPlace.h"
#include "shell/Cp1252.h"
#include "shell/FileDialogs.h"
#include "shell/PlotStrip.h"

namespace quillary {

using namespace plot_layout;

namespace {

// Plots where words occur in a text, one row for each plotted word with its label, count and
// strip, on a sheet inside a scroll area. Typed words go to drawer_, which returns a plot for
// ShowPlot or a reason for ShowNote. Both build a new sheet with MakeSheet and hand it to the
// scroll area, which deletes the old one, so a pointer from Sheet() must not be kept across them.
// Saving renders the current sheet into memory first and writes the file afterwards.
QString Grouped(int64_t n) {
  return QString::fromStdString(FormatGrouped(n));
}

// Rows with counts 3 and 4 in a text of 900 characters give "2 rows, 7 occurrences in a text of
// 900 characters". The counts are simply added, so an occurrence found in two rows counts twice.
QString SummaryOf(const DispersionPlot& plot) {
  int64_t occurrences = 0;
  for (const PlotRow& row : plot.rows) occurrences += row.Count();
  return QString("%1 %2, %3 %4 in a text of %5 characters")
      .arg(Grouped(static_cast<int64_t>(plot.rows.size())), plot.rows.size() == 1 ? "row" : "rows",
           Grouped(occurrences), occurrences == 1 ? "occurrence" : "occurrences",
           Grouped(plot.textLength));
}

}  // namespace

FrmPlot::FrmPlot(QWidget* parent, FileDialogs& dialogs)
    : QWidget(parent, Qt::Window), dialogs_(dialogs) {
  setObjectName("frmPlot");
  setWindowTitle("Dispersion plot");
  auto* root = new QVBoxLayout(this);

  auto* wordsRow = new QHBoxLayout;
  auto* lblWords = new QLabel("&Words:", this);
  txbPlotWords_ = new QLineEdit(this);
  txbPlotWords_->setObjectName("txbPlotWords");
  txbPlotWords_->setPlaceholderText("words or patterns (* ? #), separated by spaces");
  txbPlotWords_->setAccessibleName("Words to plot");
  lblWords->setBuddy(txbPlotWords_);
  cmdDraw_ = new QPushButton("&Draw", this);
  cmdDraw_->setObjectName("cmdDraw");
  wordsRow->addWidget(lblWords);
  wordsRow->addWidget(txbPlotWords_, 1);
  wordsRow->addWidget(cmdDraw_);
  root->addLayout(wordsRow);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("scrPlot");
  scroll_->setWidgetResizable(true);
  // An empty sheet with just the ruler, so that Sheet() has a widget to return from the start.
  scroll_->setWidget(MakeSheet(DispersionPlot{}));
  root->addWidget(scroll_, 1);

  auto* bottom = new QHBoxLayout;
  lblPlotNote_ = new QLabel(this);
  lblPlotNote_->setObjectName("lblPlotNote");
  lblPlotNote_->setWordWrap(true);
  cmdSaveImage_ = new QPushButton("Save &image...", this);
  cmdSaveImage_->setObjectName("cmdSaveImage");
  cmdClose_ = new QPushButton("&Close", this);
  cmdClose_->setObjectName("cmdClose");
  bottom->addWidget(lblPlotNote_, 1);
  bottom->addWidget(cmdSaveImage_);
  bottom->addWidget(cmdClose_);
  root->addLayout(bottom);

  connect(cmdDraw_, &QPushButton::clicked, this, &FrmPlot::DrawTypedWords);
  connect(txbPlotWords_, &QLineEdit::returnPressed, this, &FrmPlot::DrawTypedWords);
  connect(cmdSaveImage_, &QPushButton::clicked, this, &FrmPlot::SaveImageClick);
  connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
  setMinimumSize(480, 260);
  resize(900, 480);
}

// Takes the plot by value because its rows are moved out. The sheet has no parent yet; the caller
// must pass it to setWidget, which takes ownership.
QWidget* FrmPlot::MakeSheet(DispersionPlot plot) {
  auto* sheet = new QWidget;
  sheet->setObjectName("plotSheet");
  sheet->setAutoFillBackground(true);
  auto* grid = new QGridLayout(sheet);
  grid->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  grid->setHorizontalSpacing(kGap);
  grid->setVerticalSpacing(0);
  // The strips take all the spare width. The ruler lies in the same column, so its scale lines up
  // with them.
  grid->setColumnStretch(2, 1);
  grid->addWidget(new PlotRuler(sheet), 0, 2);
  int r = 1;
  for (PlotRow& source : plot.rows) {
    // Moved into shared storage so that the strip can be given the row without a copy. The source
    // is spent after this, and the labels below read from row.
    auto row = std::make_shared<const PlotRow>(std::move(source));
    auto* word = new QLabel(FromCp1252(row->label), sheet);
    word->setObjectName("lblPlotWord");
    auto* count = new QLabel(Grouped(row->Count()), sheet);
    count->setObjectName("lblPlotCount");
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* strip = new PlotStrip(row, plot.textLength, sheet);
    word->setBuddy(strip);
    grid->addWidget(word, r, 0);
    grid->addWidget(count, r, 1);
    grid->addWidget(strip, r, 2);
    ++r;
  }
  // r is now one past the last row. This empty row takes the spare height and keeps the others
  // together at the top.
  grid->setRowStretch(r, 1);
  return sheet;
}

void FrmPlot::ShowPlot(DispersionPlot plot, const QString& words) {
  txbPlotWords_->setText(words);
  // Read here, like the summary below, because the plot is moved away when the sheet is made.
  const bool empty = plot.rows.empty();
  SetNote(empty ? "Nothing to plot: type one or more words." : SummaryOf(plot));
  scroll_->setWidget(MakeSheet(std::move(plot)));  // the old sheet is deleted
  cmdSaveImage_->setEnabled(!empty);
}

// Leaves the words field as typed, so that the words can be corrected and drawn again.
void FrmPlot::ShowNote(const QString& note) {
  scroll_->setWidget(MakeSheet(DispersionPlot{}));
  SetNote(note);
  cmdSaveImage_->setEnabled(false);
}

void FrmPlot::DrawTypedWords() {
  if (!drawer_) return;
  const QString words = txbPlotWords_->text();
  QString whyNot;
  // The words go to drawer_ as Windows-1252. When it returns no plot, whyNot, which it can fill by
  // reference, becomes the note.
  if (std::optional<DispersionPlot> plot = drawer_(ToCp1252(words), whyNot))
    ShowPlot(std::move(*plot), words);
  else
    ShowNote(whyNot);
}

QWidget* FrmPlot::Sheet() const {
  return scroll_->widget();
}
QString FrmPlot::Note() const {
  return lblPlotNote_->text();
}

void FrmPlot::SetNote(const QString& note) {
  lblPlotNote_->setText(note);
  lblPlotNote_->setAccessibleName(note);
}

// The ending chooses the format: ".svg" in either case gives SVG, and anything else gives PNG. The
// sheet is rendered at its full size, including what is scrolled out of view. The outcome is
// returned and also shown as the note.
bool FrmPlot::SaveImage(const QString& path) {
  QWidget* sheet = Sheet();
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  if (path.endsWith(".svg", Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setOutputDevice(&bytes);
    svg.setSize(sheet->size());
    // The same size as the image, so one drawing unit is one pixel of the sheet.
    svg.setViewBox(QRect(QPoint(0, 0), sheet->size()));
    svg.setTitle("Dispersion plot");
    // The painter and then the generator end with this block, which completes the SVG in the
    // buffer before its data is read below.
    QPainter painter(&svg);
    sheet->render(&painter);
  } else {
    QImage image(sheet->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before drawing.
    image.fill(sheet->palette().color(QPalette::Window));
    sheet->render(&image);
    image.save(&bytes, "PNG");
  }
  // Written whole or not at all: an old file stays as it was on failure.
  QSaveFile file(path);
  // The steps stop at the first failure: an empty buffer opens no file, and a short write skips
  // commit(), without which QSaveFile drops the new data.
  const bool saved = !bytes.data().isEmpty() && file.open(QIODevice::WriteOnly) &&
                     file.write(bytes.data()) == bytes.data().size() && file.commit();
  SetNote(saved ? "Image saved: " + path : "The image could not be saved to " + path + ".");
  return saved;
}

void FrmPlot::SaveImageClick() {
  FileDialogRequest request;
  request.title = "Save image";
  request.filter = "PNG image (*.png);;SVG image (*.svg)";
  request.save = true;
  QString path = dialogs_.GetFileName(this, request);
  if (path.isEmpty()) return;
  // "plot" becomes "plot.png" and "plot.jpg" becomes "plot.jpg.png", while "plot.SVG" stays, so
  // the name always fits the format SaveImage writes.
  if (!path.endsWith(".png", Qt::CaseInsensitive) && !path.endsWith(".svg", Qt::CaseInsensitive))
    path += ".png";
  SaveImage(path);
}

void FrmPlot::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quillary
