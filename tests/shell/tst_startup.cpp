// The desktop program starts with its caption on the offscreen platform.
#include <QStandardPaths>
#include <QtTest>

#include "platform/Version.h"
#include "shell/FrmMain.h"

class TestStartup : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void showsProgramNameAndVersionInTheCaption() {
    quillary::FrmMain window;
    QVERIFY(window.FormLoad());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString version = QString::number(QUILLARY_VERSION_MAJOR) + "." + QString::number(QUILLARY_VERSION_MINOR) + "6";
    QCOMPARE(window.windowTitle(), "Quillary " + version);
    QCOMPARE(window.objectName(), QString("frmMain"));
    window.close();
  }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
