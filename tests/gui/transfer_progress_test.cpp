// The wait for the host transfer program: its window shows only for a program that takes a
// while, stops the program by the user's Cancel, Escape or close, and keeps the last lines the
// program wrote. Input goes in as the window system queues it.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <csignal>

#include "queued_input.h"
#include "tools/qt/transfer_progress.h"
#include "tools/transfer_request.h"

class TransferProgressTest : public QObject {
  Q_OBJECT

  static TransferRequest shell(const char* script) { return TransferRequest{"sh", {"-c", script}}; }

private slots:
  // A quick program is waited for without a window; what it wrote last is kept, both channels.
  void aQuickProgramShowsNoWindow()
  {
    TransferProgress progress(nullptr);
    bool shownDuringRun = false;
    QTimer::singleShot(TransferProgress::ShowAfterMs / 2, &progress, [&] { shownDuringRun = progress.isVisible(); });
    std::string lastLines;
    const ChildResult result =
        progress.run(shell("printf 'a\\nb\\n'; sleep 0.4; echo 'login refused' >&2; exit 1"), lastLines);
    QVERIFY(!shownDuringRun);
    QVERIFY(!progress.isVisible());
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(lastLines, std::string("a\nb\nlogin refused\n"));
  }

  // A program that hangs: after half a second the window shows what runs, and each way the user
  // stops it ends the program at once.
  void theUserStopsAHangingProgram_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window closed") << "close";
  }
  void theUserStopsAHangingProgram()
  {
    QFETCH(QString, how);
    TransferProgress progress(nullptr);
    bool shown = false;
    QString shownText;
    bool failSafe = false;
    QTimer::singleShot(TransferProgress::ShowAfterMs + 300, &progress, [&] {
      shown = progress.isVisible();
      shownText = progress.findChild<QLabel*>("command")->text();
      if (how == "Cancel")
        queued_input::click(progress.findChild<QPushButton*>("cancel"));
      else if (how == "Escape")
        queued_input::key(&progress, Qt::Key_Escape);
      else
        queued_input::close(&progress);
    });
    // Only for a wait that holds the user's input back: the test ends, and fails, instead of hanging.
    QTimer::singleShot(6000, &progress, [&] {
      failSafe = true;
      progress.reject();
    });
    QElapsedTimer clock;
    clock.start();
    std::string lastLines;
    const ChildResult result = progress.run(shell("echo fetching; exec sleep 1000"), lastLines);
    QVERIFY(!failSafe);
    QVERIFY(shown);
    QCOMPARE(shownText, QStringLiteral("Running sh -c echo fetching; exec sleep 1000"));
    QVERIFY(clock.elapsed() < 3000);
    QVERIFY(result.cancelled);
    QVERIFY(result.crashed);
    QCOMPARE(result.exitCode, SIGTERM);
    QCOMPARE(lastLines, std::string("fetching\n"));
    QVERIFY(!progress.isVisible());
  }
};

QTEST_MAIN(TransferProgressTest)
#include "transfer_progress_test.moc"
