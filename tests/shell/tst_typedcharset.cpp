// Typed keywords and extra stop words hold only characters of Windows-1252:
// a character it lacks (č) once became "?", the one-letter wildcard, so
// "čat" listed "cat" and "sat". The window refuses it, naming the character,
// and the box keeps what was typed.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "output/StateFile.h"
#include "support/ShellHarness.h"

using namespace quillary;
using quillary::testing::ShellHarness;

// Types words into the keyword box and the extra stop words box and checks what the window says,
// what it keeps in the box and what reaches the engine. Refusals are read from the messages the
// harness records, which each test clears just before the step it is about, as starting the window
// leaves a question there. Expected messages are byte strings holding the character as UTF-8,
// while the boxes hold QString.
class TestTypedCharset : public QObject {
  Q_OBJECT

  static void SearchMode(ShellHarness& h) {
    // Lists the input file first and only then switches to searching, so that a concordance exists
    // to be searched.
    QVERIFY(h.Start());
    h.ChooseFile(kInputFile, h.WriteFile("cats.txt", "The cat sat on the mat.\r\n"));
    h.w().cmdListWords->click();
    h.w().optSearch->click();
    QVERIFY(h.w().optSearch->isChecked());
    // The listing itself could contain the text that keywords() looks for. With the box emptied, a
    // hit there comes from the search.
    h.w().txbOutput->clear();
  }

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void keywords_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::string>("refusal");  // "" when the search runs
    QTest::addColumn<bool>("listsCat");
    const std::string text =
        "The extra keywords textbox contains a character that is not in Windows-1252: ";
    // The bytes C4 8D are č in UTF-8, added to the message as they are.
    QTest::newRow("c with caron") << QString::fromUtf8("čat") << text + "\xC4\x8D" << false;
    QTest::newRow("emoji after a word")
        << QString::fromUtf8("cat \xF0\x9F\x98\x80") << text + "\xF0\x9F\x98\x80" << false;
    // à is in Windows-1252, so the search runs without a message. It lists nothing for "cat",
    // which shows that the letter is neither refused nor taken as a wildcard.
    QTest::newRow("a grave is in 1252") << QString::fromUtf8("càt") << std::string() << false;
    QTest::newRow("the wildcard typed") << QString("?at") << std::string() << true;
  }
  void keywords() {
    QFETCH(QString, typed);
    QFETCH(std::string, refusal);
    QFETCH(bool, listsCat);
    ShellHarness h;
    SearchMode(h);
    h.messages.clear();
    h.w().txbExtraKeywords->setText(typed);
    h.w().cmdListWords->click();
    const QString shown = h.w().txbOutput->toPlainText();
    // The word occurs once in the input, hence the 1. This stands before the return below, so it
    // also proves that a refused search lists nothing.
    QCOMPARE(shown.contains("[cat 1]"), listsCat);
    if (refusal.empty()) {
      QVERIFY(h.messages.empty());
      return;
    }
    QCOMPARE(h.messages.size(), size_t(1));
    QCOMPARE(h.messages[0].text, refusal);
    QCOMPARE(h.messages[0].title, std::string("Invalid input"));
    // The box must keep the rejected text, so that the user can correct it instead of typing it
    // again.
    QCOMPARE(h.w().txbExtraKeywords->text(), typed);
  }

  // The message's 1252 text is ASCII around the character's UTF-8 bytes: the
  // box shows it as UTF-8.
  void theRefusalIsShownWithItsCharacter() {
    QCOMPARE(QtUserInterface::DisplayText("character: \xC4\x8D"),
             QString::fromUtf8("character: č"));
  }

  void extraStopWords() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    QLineEdit* words = h.p().txbExtraStopWords;
    words->setText(QString::fromUtf8("the čas"));
    h.messages.clear();
    // setText moves no focus, so the handler that checks the words is called by hand.
    h.window->Params()->TxbExtraStopWordsLostFocus();
    QCOMPARE(h.messages.size(), size_t(1));
    QCOMPARE(h.messages[0].title, std::string("Character not allowed"));
    QCOMPARE(h.messages[0].text, std::string("The character \xC4\x8D occurs in some stop word\r\n"
                                             "but is not a character of Windows-1252."));
    QCOMPARE(words->text(), QString::fromUtf8("the čas"));

    words->setText(QString::fromUtf8("the cas"));
    h.messages.clear();
    h.window->Params()->TxbExtraStopWordsLostFocus();
    QVERIFY(h.messages.empty());
    // The accepted words are stored in sorted order with a blank before and after each: "the cas"
    // becomes " cas the ".
    QCOMPARE(h.engine().strExtraStopWords, std::string(" cas the "));
  }
  // Words loaded from a settings file are all Windows-1252: the character the
  // box held before names nothing any more.
  void aSettingsFileReplacesTheRefusedWords() {
    ShellHarness h;
    QVERIFY(h.Start(MsgAnswer::Yes));
    QLineEdit* stopWords = h.p().txbExtraStopWords;
    // Both boxes are filled with a character that would be refused, so that loading has something
    // to replace.
    stopWords->setText(QString::fromUtf8("the čas"));
    h.w().txbExtraKeywords->setText(QString::fromUtf8("čat"));
    SavedState values;
    values.extraStopWords = "old the";
    values.extraKeywords = "hill";
    const QString file =
        h.WriteFile("plain.qst", QByteArray::fromStdString(FormatStateFile(values)));
    h.messages.clear();
    h.dialogs.answers.push_back(file);
    // Presses the button named "cmdSaveLoadState1". It opens a file dialog, so its answer had to
    // be queued first.
    QVERIFY(h.Press(QString("cmdSaveLoadState%1").arg(1)));
    // Loading may report other things, so the messages are searched for the character set's name
    // rather than required to be empty.
    for (const MessageRequest& m : h.messages)
      QVERIFY2(m.text.find("Windows-1252") == std::string::npos, m.text.c_str());
    QCOMPARE(stopWords->text(), QString("old the"));
    QCOMPARE(h.engine().strExtraStopWords, std::string(" old the "));
    QCOMPARE(h.w().txbExtraKeywords->text(), QString("hill"));
    // The refused characters are noted apart from the text. If these notes outlived the load, the
    // new words would be blamed for a character they do not contain.
    QVERIFY(h.engine().controls.txbExtraStopWordsLacking.empty());
    QVERIFY(h.engine().controls.txbExtraKeywordsLacking.empty());
  }
};

// The data column of type std::string works without a declaration of its own only where Qt knows
// or registers that type, which the test's includes have to provide.
QTEST_MAIN(TestTypedCharset)
#include "tst_typedcharset.moc"
