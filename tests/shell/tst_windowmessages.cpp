// What the window says and shows after a run, a save or a help request: an
// empty search result, the size labels a run leaves, settings files the load
// dialog lists, the help in the file fields' fixed-pitch font.
#include <zip.h>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "shell/FrmView.h"
#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

// Drives the main window through a ShellHarness of its own in each test: files are written and
// chosen, buttons pressed, and the labels, output box or recorded messages and dialog requests
// read straight after. The checks rely on a click or file choice having finished its work by the
// time it returns. Where a test expects something to be cleared, it is first made present, so that
// its absence means something. A slot ending in _data feeds its rows to the test of the same name.
class TestWindowMessages : public QObject {
  Q_OBJECT
 private slots:
  // Test mode moves the standard writable folders elsewhere, so a run here does not touch the
  // user's own settings.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void anEmptySearchResultSaysSo() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("hill.txt", "the old house on the hill\r\n"));
    h.w().cmdListWords->click();
    h.w().optSearch->click();
    h.w().txbFile[kSearchResultsFile]->setText(h.Path("found.txt"));
    h.w().txbExtraKeywords->setText("house");
    h.w().cmdListWords->click();
    // The search for a word the text holds must fill this label first; otherwise finding it empty
    // after the search for "zebra" would prove nothing.
    QVERIFY(h.w().lblSearchResultsFilesize->text().startsWith("Search results filesize: "));
    h.w().txbExtraKeywords->setText("zebra");
    h.w().cmdListWords->click();
    QCOMPARE(h.w().txbOutput->toPlainText(), QString("No result"));
    QVERIFY(h.w().lblSearchResultsFilesize->text().isEmpty());
  }

  void aRunThatCannotReadItsInputLeavesNoOldCounts() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input = h.WriteFile("hill.txt", "the old house on the hill\r\n");
    h.ChooseFile(kInputFile, input);
    h.w().cmdListWords->click();
    // isVisibleTo asks whether the label would show if the window did, so the check does not
    // depend on the window being on screen.
    QVERIFY(h.w().lblNumberOfWords->isVisibleTo(h.window.get()));
    QVERIFY(h.w().lblConcordanceFilesize->isVisibleTo(h.window.get()));
    h.engine().blnWordsGot = false;  // so that the run reads the file again
    QFile::remove(input);
    h.w().cmdListWords->click();
    QCOMPARE(h.messages.back().text, std::string("Input file does not exist."));
    QVERIFY(!h.w().lblNumberOfWords->isVisibleTo(h.window.get()));
    QVERIFY(!h.w().lblNumOccurrences->isVisibleTo(h.window.get()));
    QVERIFY(!h.w().lblConcordanceFilesize->isVisibleTo(h.window.get()));
    QVERIFY(h.w().txbOutput->toPlainText().isEmpty());
  }

  // The 9 seconds and their label are planted, which spares the test a run that long; the second
  // press must clear both.
  void eachRunsClockStartsAtZero() {
    ShellHarness h;
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("hill.txt", "the old house on the hill\r\n"));
    h.w().cmdListWords->click();
    QVERIFY(h.engine().blnWordsGot);   // the next run lists the words got, reading nothing
    h.engine().lngSecondsElapsed = 9;  // as a long run's clock left it
    h.w().lblTimeElapsed->setText("Time elapsed: 9s");
    h.w().cmdListWords->click();
    QCOMPARE(h.engine().lngSecondsElapsed, int64_t(0));
    QVERIFY(h.w().lblTimeElapsed->text().isEmpty());
    // Its seconds count from the press, not from the timer's last tick.
    QVERIFY(h.w().Timer2->remainingTime() > 900);
  }

  // The archive is sound and its one paragraph is empty, so the run gets past opening the file and
  // ends for lack of text.
  void aDocumentWithNoTextSaysWhatHappened() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString path = h.Path("blank.docx");
    const std::string xml =
        "<?xml version=\"1.0\"?><w:document><w:body><w:p/></w:body></w:document>";
    int error = 0;
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // With 0 as its last argument zip_source_buffer neither copies nor frees the bytes: xml must
    // live until zip_close, which is what writes the file.
    zip_file_add(archive, "word/document.xml",
                 zip_source_buffer(archive, xml.data(), xml.size(), 0), ZIP_FL_ENC_UTF_8);
    QCOMPARE(zip_close(archive), 0);
    h.ChooseFile(kInputFile, path);
    h.w().cmdListWords->click();
    QVERIFY(h.FindMessage("No text could be extracted from\r\n" + path.toStdString() +
                          "\r\n\r\nThe document holds no text, or it is damaged."));
    // Such a run must not leave a concordance file behind, not even an empty one.
    QVERIFY(!QFile::exists(h.Path("blank.xqv.conc.txt")));
  }

  // The suffix is added, not swapped: "my.settings" becomes "my.settings.qst". "MINE.QST" stays as
  // typed, since case does not matter in recognising the extension.
  void settingsAreSavedUnderANameTheLoadDialogLists_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "mine"
                                  << "mine.qst";
    QTest::newRow("another extension") << "my.settings"
                                       << "my.settings.qst";
    QTest::newRow("extension in capitals") << "MINE.QST"
                                           << "MINE.QST";
    QTest::newRow("extension given") << "mine.qst"
                                     << "mine.qst";
  }
  void settingsAreSavedUnderANameTheLoadDialogLists() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    ShellHarness h;
    QVERIFY(h.Start());
    // The scripted answer stands for the name typed in the dialog, so it must be queued before the
    // click that asks for it.
    h.dialogs.answers.push_back(h.Path(typed));
    h.window->Params()->CmdSaveLoadStateClick(0);
    QCOMPARE(h.dialogs.requests.back().defaultSuffix, QString("qst"));
    QVERIFY(QFile::exists(h.Path(saved)));
    // Where both names are equal the file has to exist, so only the other rows can demand that
    // nothing was saved under the bare name.
    if (typed != saved) QVERIFY(!QFile::exists(h.Path(typed)));
    h.dialogs.answers.push_back(h.Path("other"));
    h.window->Params()->CmdSaveLoadStateClick(1);
    QVERIFY(h.dialogs.requests.back().defaultSuffix.isEmpty());  // loading names what exists
  }

  void theWindowIsServedWhileANewInputIsScreened() {
    ShellHarness h;
    QVERIFY(h.Start());
    // An interval of 0 lets the probe get its turn even on a machine that screens the file
    // quickly.
    h.window->ui().SetYieldIntervalMs(0);
    // Valid UTF-8 with accents: the screening checks the whole file.
    QByteArray text;
    // Each line is 29 bytes, so the file comes to 1,160,000 bytes.
    for (int i = 0; i < 40000; ++i)
      text += "caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 words\r\n";
    const QString input = h.WriteFile("large.txt", text);
    int served = 0;
    bool safe = true;
    QTimer probe;
    // A timer with interval 0 fires whenever events are processed, so each tick shows that the
    // window was being served.
    probe.setInterval(0);
    connect(&probe, &QTimer::timeout, [&] {
      if (h.Output() != "Checking file ...\r\n") return;
      ++served;
      // Nothing that could start a run or take another input meanwhile.
      safe = safe && !h.w().cmdListWords->isEnabled() && !h.w().cmdFile[kInputFile]->isEnabled() &&
             !h.w().txbFile[kInputFile]->isEnabled();
    });
    probe.start();
    h.ChooseFile(kInputFile, input);
    probe.stop();
    // Without at least one tick during the check, safe would still hold its initial true and prove
    // nothing.
    QVERIFY(served >= 1);
    QVERIFY(safe);
    QVERIFY(h.w().chkUTF8->isChecked());
    QVERIFY(h.w().cmdListWords->isEnabled() && h.w().cmdFile[kInputFile]->isEnabled());
  }

  void helpIsShownInTheFileFieldsFixedPitchFont() {
    ShellHarness h;
    QVERIFY(h.Start());
    // Declared after h, so the viewer is destroyed before the window it was given.
    FrmView view(h.window.get());
    const QFont help = view.findChild<QPlainTextEdit*>("txbText1")->font();
    const QFont field = h.w().txbFile[kInputFile]->font();
    QCOMPARE(help.family(), field.family());
    QVERIFY(help.fixedPitch());
    // QFont holds only what was asked for; QFontInfo tells whether the font actually found is
    // fixed-pitch too.
    QVERIFY(QFontInfo(help).fixedPitch());
  }
};

// The class is declared in a .cpp file, so the code moc generates for it has to be included here
// for the program to link.
QTEST_MAIN(TestWindowMessages)
#include "tst_windowmessages.moc"
