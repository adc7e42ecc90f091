// Times the window's plot of rows as large as the 10 most frequent words of
// the corpus (4.7 million occurrences over 109 million characters): making
// the rows' widgets and painting them once, at two widths. Run by bench/plot.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "shell/FileDialogs.h"
#include "shell/FrmPlot.h"

namespace {

class NoDialogs : public quillary::FileDialogs {
 public:
  QString GetFileName(QWidget*, const quillary::FileDialogRequest&) override { return {}; }
};

quillary::DispersionPlot CorpusSizedPlot() {
  const int32_t counts[10] = {1597975, 1292400, 322875, 245925, 224950,
                              224275,  211850,  200150, 184400, 166525};
  quillary::DispersionPlot plot;
  plot.textLength = 109412999;
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> at(1, static_cast<int32_t>(plot.textLength));
  for (int32_t count : counts) {
    quillary::PlotRow row{"word" + std::to_string(plot.rows.size()), {}};
    row.positions.resize(static_cast<size_t>(count));
    for (int32_t& p : row.positions) p = at(random);
    std::sort(row.positions.begin(), row.positions.end());
    plot.rows.push_back(std::move(row));
  }
  return plot;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  NoDialogs dialogs;
  quillary::FrmPlot window(nullptr, dialogs);
  window.resize(900, 480);
  window.show();
  QApplication::processEvents();
  for (int width : {900, 1250}) {
    quillary::DispersionPlot plot = CorpusSizedPlot();
    window.resize(width, 480);
    QElapsedTimer timer;
    timer.start();
    window.ShowPlot(std::move(plot), QString());
    QApplication::processEvents();
    window.grab();  // lays out and paints every row
    std::printf("window plot, 10 rows, 4,671,325 occurrences, %d px wide: %.3f s\n", width,
                timer.nsecsElapsed() / 1e9);
  }
  return 0;
}
