// The file rows of the main window: the dialogs behind the buttons, the names
// derived from the input, the inputs refused, typed paths, Clear and tooltips.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "support/ShellHarness.h"
#include "text/ProgramText.h"

using namespace quillary;
using quillary::testing::ShellHarness;

// Plays the user at the main window's file rows and checks what reaches the widgets, the engine
// and the message boxes. Every test starts a fresh harness before it touches a row, then acts by
// choosing a file in the dialog's place, by pressing a button, or by calling the window's handler
// directly. The harness keeps messages, dialog requests and opened files in order, so a test reads
// the last entry or counts them. Input files are written to the harness's own folder, which makes
// their paths and sizes known exactly.
class TestFileRows : public QObject {
  Q_OBJECT
 private slots:
  // Test mode moves the writable standard locations to test folders, so a run leaves the user's
  // own settings alone; it has to be on before the first window starts.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void newInputDerivesTheConcordanceName_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("concordance");
    QTest::newRow("extension replaced") << "report.txt"
                                        << "report.xqv.conc.txt";
    QTest::newRow("no extension") << "README"
                                  << "README.xqv.conc.txt";
    // Only a point in the file name counts as the start of an extension. Cutting at the last point
    // of the whole path would turn this row into notes.xqv.conc.txt, in the wrong folder.
    QTest::newRow("point only in the folder") << "notes.old/readme"
                                              << "notes.old/readme.xqv.conc.txt";
    QTest::newRow("capital extension") << "Story.TXT"
                                       << "Story.xqv.conc.txt";
  }
  void newInputDerivesTheConcordanceName() {
    QFETCH(QString, input);
    QFETCH(QString, concordance);
    ShellHarness h;
    QVERIFY(h.Start());
    // One row puts its file in notes.old, so the folder is made before the file is written; the
    // other rows just leave it empty.
    QDir(h.dir.path()).mkpath("notes.old");
    const QString path = h.WriteFile(input, "Some words of text.\r\n");
    h.ChooseFile(kInputFile, path);
    // A single request shows that the concordance name was derived without a second dialog.
    QCOMPARE(h.dialogs.requests.size(), size_t(1));
    QCOMPARE(h.dialogs.requests[0].title, QString("Specify input file"));
    QVERIFY(h.dialogs.requests[0].mustExist);
    QCOMPARE(h.w().txbFile[kInputFile]->text(), path);
    QCOMPARE(h.w().txbFile[kConcordanceFile]->text(), h.Path(concordance));
    QCOMPARE(QString::fromStdString(h.engine().strConcordanceFile), h.Path(concordance));
    // The text has 19 characters, and the carriage return and line feed bring it to 21 bytes.
    QCOMPARE(h.w().lblInputFilesize->text(), QString("Input filesize: 21 bytes"));
    QVERIFY(!h.w().chkDisable->isChecked());
    // No complaint; the stop words chosen for the document's language are reported.
    for (const MessageRequest& m : h.messages)
      QVERIFY2(m.icon != MsgIcon::Exclamation, m.text.c_str());
    QCOMPARE(h.messages.back().title, std::string("Stop words loaded"));
    // The folder of the input is where the next dialog starts.
    h.ChooseFile(kInputFile, "");
    QCOMPARE(h.dialogs.requests.back().startFolder, QFileInfo(path).absolutePath());
  }

  // The fieldKept column tells whether the refused path stays in the input field. Only the
  // zero-length file keeps it; files refused for their name or format have the field emptied.
  void inputsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("fieldKept");
    QTest::newRow("concordance file")
        << "a.xqv.conc.txt" << QByteArray("x") << "This is an XQV concordance file."
        << "Invalid input" << false;
    // The program's own endings must be recognised whatever their case, or a file renamed in
    // capitals would pass as a document.
    QTest::newRow("concordance file in capitals")
        << "A.XQV.CONC.TXT" << QByteArray("x") << "This is an XQV concordance file."
        << "Invalid input" << false;
    QTest::newRow("index file") << "a.xqv.ndx" << QByteArray("x") << "This is an XQV index file."
                                << "Invalid input" << false;
    QTest::newRow("zero-length") << "empty.txt" << QByteArray() << "Input file is zero-length."
                                 << "Empty file" << true;
    QTest::newRow("docx that is no docx")
        << "fake.docx" << QByteArray("plain text") << "has a 'docx' extension"
        << QString::fromStdString(ProgramText(34)) << false;
  }
  void inputsRefused() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(bool, fieldKept);
    ShellHarness h;
    QVERIFY(h.Start());
    const QString path = h.WriteFile(name, bytes);
    h.ChooseFile(kInputFile, path);
    // Starting the window already gives one message, so the refusal is the second, at index 1. A
    // third would mean that handling went on after the refusal.
    QCOMPARE(h.messages.size(), size_t(2));
    const MessageRequest& box = h.messages[1];
    QVERIFY2(QString::fromStdString(box.text).contains(message), box.text.c_str());
    QCOMPARE(QString::fromStdString(box.title), title);
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    QCOMPARE(h.w().txbFile[kInputFile]->text().isEmpty(), !fieldKept);
    // A refused input must leave nothing derived from it: no concordance name, and no words marked
    // as read.
    QVERIFY(h.w().txbFile[kConcordanceFile]->text().isEmpty());
    QVERIFY(!h.engine().blnWordsGot);
    // An empty file keeps its row, so its size of 0 is shown as well; the other refusals make no
    // claim about the label.
    if (bytes.isEmpty())
      QCOMPARE(h.w().lblInputFilesize->text(), QString("Input filesize: 0 bytes"));
  }

  // The refusal table looks only for a part of this message; here the whole text is compared, with
  // the full path on the first line.
  void docxMessageNamesTheFile() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString path = h.WriteFile("fake.docx", "not a zip");
    h.ChooseFile(kInputFile, path);
    QCOMPARE(h.messages.back().text,
             "The file " + path.toStdString() +
                 "\r\nhas a 'docx' extension but does not appear to be an MS "
                 "Word 'docx' file.");
  }

  // Without an input there is no name to derive, so the button explains the order of steps and
  // opens no dialog. This is a hint, hence the information icon and not the exclamation mark.
  void concordanceButtonWithoutInput() {
    ShellHarness h;
    QVERIFY(h.Start());
    QVERIFY(h.Press(QString("cmdFile%1").arg(kConcordanceFile)));
    QVERIFY(h.dialogs.requests.empty());
    const MessageRequest& box = h.messages.back();
    QCOMPARE(box.text, std::string("An input file must be specified before a concordance file."));
    QCOMPARE(box.title, std::string("Concordance file"));
    QCOMPARE(box.icon, MsgIcon::Information);
  }

  // The button works in two stages: with an input chosen and its own field empty it fills in the
  // derived name, and only with a name already there does it open the dialog.
  void concordanceButtonFillsTheDerivedNameFirst() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input = h.WriteFile("book.txt", "words");
    h.ChooseFile(kInputFile, input);
    // Choosing the input has already derived a name, so it must be cleared to reach the first
    // stage.
    h.window->CmdClearFileClick(kConcordanceFile);
    QVERIFY(h.w().txbFile[kConcordanceFile]->text().isEmpty());
    QVERIFY(h.Press(QString("cmdFile%1").arg(kConcordanceFile)));
    QCOMPARE(h.dialogs.requests.size(), size_t(1));  // no second dialog
    QCOMPARE(h.w().txbFile[kConcordanceFile]->text(), h.Path("book.xqv.conc.txt"));
    // With a name there, the dialog opens; choosing another takes it.
    h.ChooseFile(kConcordanceFile, h.Path("other.txt"));
    QCOMPARE(h.dialogs.requests.back().title, QString("Specify concordance (output) file"));
    QVERIFY(!h.dialogs.requests.back().mustExist);
    QCOMPARE(QString::fromStdString(h.engine().strConcordanceFile), h.Path("other.txt"));
  }

  void concordanceSameAsInputIsRefused() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input = h.WriteFile("book.txt", "words");
    h.ChooseFile(kInputFile, input);
    h.ChooseFile(kConcordanceFile, input);
    const MessageRequest& box = h.messages.back();
    QCOMPARE(box.text, ProgramText(100));
    QCOMPARE(box.title, ProgramText(3));  // the run button's caption
    QCOMPARE(box.icon, MsgIcon::Exclamation);
    // The field ends up empty; it does not go back to book.xqv.conc.txt, which was derived when
    // the input was chosen.
    QVERIFY(h.w().txbFile[kConcordanceFile]->text().isEmpty());
  }

  // An empty choice stands for Cancel. It must neither empty the input field nor disturb the
  // derived name.
  void cancelledDialogChangesNothing() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input = h.WriteFile("book.txt", "words");
    h.ChooseFile(kInputFile, input);
    h.ChooseFile(kInputFile, "");
    QCOMPARE(h.w().txbFile[kInputFile]->text(), input);
    QCOMPARE(h.w().txbFile[kConcordanceFile]->text(), h.Path("book.xqv.conc.txt"));
  }

  void typedInput() {
    ShellHarness h;
    QVERIFY(h.Start());
    // Set by hand, as if the words of an earlier input had been read, so that the handler has
    // something to reset.
    h.engine().blnWordsGot = true;
    // Setting the text does not move the focus, so the handler for leaving the field is called
    // directly. The blanks around the path must be trimmed before the file is looked up.
    h.w().txbFile[kInputFile]->setText("  " + h.Path("missing.txt") + " ");
    h.window->TxbFileLostFocus(kInputFile);
    // The trimmed path stays in the field even though the file is missing, so the user can correct
    // it.
    QCOMPARE(h.w().txbFile[kInputFile]->text(), h.Path("missing.txt"));
    QCOMPARE(h.messages.back().text, std::string("Input file does not exist."));
    QCOMPARE(h.messages.back().title, ProgramText(121));
    // The handler ended at the failed check, but the words were another input's.
    QVERIFY(!h.engine().blnWordsGot);
    const QString present = h.WriteFile("there.txt", "words");
    h.w().txbFile[kInputFile]->setText(present);
    h.window->TxbFileLostFocus(kInputFile);
    QVERIFY(!h.engine().blnWordsGot);
    QCOMPARE(h.w().lblInputFilesize->text(), QString("Input filesize: 5 bytes"));
  }

  // The two rows sit on either side of the limit: 75 characters still do without the tooltip, 76
  // get it.
  void longTypedPathGoesOnTheButtonTooltip_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("onButton");
    QTest::newRow("76") << 76 << true;
    QTest::newRow("75") << 75 << false;
  }
  void longTypedPathGoesOnTheButtonTooltip() {
    QFETCH(int, length);
    QFETCH(bool, onButton);
    ShellHarness h;
    QVERIFY(h.Start());
    h.window->findChild<QRadioButton*>("optCreate")->setChecked(true);
    // The slash counts too: for length 76 it is followed by 75 letters. The file need not exist,
    // since this row names an output.
    const QString path = "/" + QString(length - 1, 'a');
    h.w().txbFile[kConcordanceFile]->setText(path);
    h.window->TxbFileLostFocus(kConcordanceFile);
    QCOMPARE(h.w().cmdFile[kConcordanceFile]->toolTip() == path, onButton);
  }

  // Clearing the input takes along everything that depended on it: the derived concordance name,
  // the size label and the check boxes about the document. The Clear button goes grey as well,
  // with nothing left to clear.
  void clearingTheInputRow() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input = h.WriteFile("book.txt", "words");
    h.ChooseFile(kInputFile, input);
    QVERIFY(h.Press(QString("cmdClearFile%1").arg(kInputFile)));
    QVERIFY(h.w().txbFile[kInputFile]->text().isEmpty());
    QVERIFY(h.w().txbFile[kConcordanceFile]->text().isEmpty());
    QVERIFY(h.w().lblInputFilesize->text().isEmpty());
    QVERIFY(!h.w().chkUTF8->isEnabled());
    QVERIFY(!h.w().chkShowLineBreaks->isEnabled());
    QVERIFY(!h.w().cmdClearFile[kInputFile]->isEnabled());
  }

  void clearingTheKeywordsRowDropsTheirReport() {
    ShellHarness h;
    QVERIFY(h.Start());
    // The state after loading keywords is built by hand: file name, count and the report in the
    // output box. All three must go together, or the engine would still count keywords whose file
    // is no longer shown.
    h.engine().strSearchWordsFile = "/some/keys.txt";
    h.engine().lngNumFileKeywords = 3;
    h.window->ui().SetOutputText("Three keywords loaded from /some/keys.txt\r\n\r\n");
    h.window->CmdClearFileClick(kKeywordsFile);
    QCOMPARE(h.Output(), std::string());
    QCOMPARE(h.engine().lngNumFileKeywords, 0);
    QVERIFY(h.engine().strSearchWordsFile.empty());
  }

  // While an index file is in use the concordance row shows it instead, read-only and without its
  // file button. Clearing the row ends that mode and must undo each of these changes.
  void clearingTheConcordanceRowLeavesTheIndex() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input = h.WriteFile("book.txt", "words");
    const QString index = h.WriteFile("book.xqv.ndx", "index");
    h.ChooseFile(kInputFile, input);
    h.engine().strIndexFile = index.toStdString();
    h.engine().blnIndexFileInUse = true;
    h.window->ShowIndexFileMode(true);
    // isVisibleTo asks whether the widget would show if the window did, so the check does not
    // depend on the window being on the screen.
    QVERIFY(h.w().lblUsingIndexFile->isVisibleTo(h.window.get()));
    QVERIFY(!h.w().cmdFile[kConcordanceFile]->isVisibleTo(h.window.get()));
    QCOMPARE(h.w().txbFile[kConcordanceFile]->text(), index);
    QVERIFY(h.w().txbFile[kConcordanceFile]->isReadOnly());
    QCOMPARE(h.w().lblIndexFilesize->text(), QString("Index filesize: 5 bytes"));
    h.window->CmdClearFileClick(kConcordanceFile);
    QVERIFY(!h.engine().blnIndexFileInUse);
    QVERIFY(h.w().txbFile[kConcordanceFile]->text().isEmpty());
    QVERIFY(!h.w().lblUsingIndexFile->isVisibleTo(h.window.get()));
    QVERIFY(h.w().cmdFile[kConcordanceFile]->isVisibleTo(h.window.get()));
    QVERIFY(!h.w().txbFile[kConcordanceFile]->isReadOnly());
  }

  void viewButtonsOpenTheirFiles() {
    ShellHarness h;
    QVERIFY(h.Start());
    const QString keywords = h.WriteFile("keys.txt", "apple");
    h.w().txbFile[kKeywordsFile]->setText(keywords);
    // View buttons have numbers of their own, which are not the field indexes; button 2 belongs to
    // the keywords row.
    QVERIFY(h.Press(QString("cmdViewFile%1").arg(2)));
    QCOMPARE(h.opened.back(), QUrl::fromLocalFile(keywords));
    // From here on the harness's opener reports failure, so the same press must end in a message
    // that names the file.
    h.openSucceeds = false;
    QVERIFY(h.Press(QString("cmdViewFile%1").arg(2)));
    QCOMPARE(h.messages.back().text, "Error when opening file " + keywords.toStdString() + ".");
    QCOMPARE(h.messages.back().title, std::string("Error"));
  }

  void fileNamesStayTheirBytes() {
    // Non-ASCII file names travel as the platform's UTF-8, not as Windows-1252.
    ShellHarness h;
    QVERIFY(h.Start());
    const QString input = h.WriteFile(QString::fromUtf8("café ñ.txt"), "words");
    h.ChooseFile(kInputFile, input);
    // The engine holds the path as bytes. In Windows-1252 the é would be a single byte that is not
    // valid UTF-8, and this comparison would fail.
    QCOMPARE(QString::fromUtf8(h.engine().controls.txbFile[kInputFile].c_str()), input);
    QCOMPARE(h.w().txbFile[kConcordanceFile]->text(),
             h.Path(QString::fromUtf8("café ñ.xqv.conc.txt")));
  }
};

QTEST_MAIN(TestFileRows)
#include "tst_filerows.moc"
