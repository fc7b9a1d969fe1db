// The child-program runner with real programs: small scripts of tests/data/tools found on PATH.

#include <QCursor>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "tools/qt/child_program.h"

// Runs small real programs through one ChildProgram and checks what comes back: whether the child
// started, how it ended, and what it wrote on each channel. The helper run() gathers the pieces
// handed to its callback into a Run, which the test slots then compare with fixed values.
// initTestCase() extends PATH before the first test, since the scripts are started by bare name.
// The tests share m_child, so a run must leave it idle for the next one.
class ChildProgramTest : public QObject {
  Q_OBJECT

  struct Run {
    ChildResult result;
    std::string out;
    std::string err;
    int pieces = 0;
    // Starts true and is only ANDed, so one piece without the wait pointer clears it for good. A
    // run without output leaves it true, so it proves something only when pieces is above zero.
    bool waitPointer = true;  // seen during every piece
  };

  Run run(const std::string& program, const std::vector<std::string>& arguments, const std::string& dir = {})
  {
    Run r;
    r.result = m_child.run(program, arguments, dir, [&](ChildProgram::Channel channel, const char* data, std::size_t size) {
      (channel == ChildProgram::Channel::Output ? r.out : r.err).append(data, size);
      ++r.pieces;
      // Null when no override cursor is set, hence the test before shape().
      const QCursor* cursor = QGuiApplication::overrideCursor();
      r.waitPointer = r.waitPointer && cursor && cursor->shape() == Qt::WaitCursor;
    });
    return r;
  }

  ChildProgram m_child;

private slots:
  void initTestCase()
  {
    // The scripts come first, and the old PATH stays behind them because pwd and sleep are needed
    // too.
    const QByteArray path = QByteArray(TAVIX_TEST_DATA "/tools:") + qgetenv("PATH");
    qputenv("PATH", path);
  }

  // 100 kB on each channel, written one after the other: both arrive whole, nothing blocks.
  void readsBothChannelsWhileTheChildRuns()
  {
    const Run r = run("tavix-flood", {});
    QVERIFY(r.result.started);
    QCOMPARE(r.result.exitCode, 0);
    QVERIFY(!r.result.crashed);
    QCOMPARE(r.out.size(), std::size_t(102400));
    QCOMPARE(r.err.size(), std::size_t(102400));
    QVERIFY(r.out.starts_with("out 0001 ") && r.out.ends_with("0\n"));
    QVERIFY(r.out.find("out 1024 ") != std::string::npos);
    QVERIFY(r.err.starts_with("err 0001 ") && r.err.find("err 1024 ") != std::string::npos);
    // 204800 / 4096 = 50, so the pieces may average 4096 bytes at most.
    QVERIFY(r.pieces >= 2 * 102400 / 4096);
    QVERIFY(r.waitPointer);
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  void reportsTheExitCode()
  {
    const Run r = run("tavix-exit12", {});
    QVERIFY(r.result.started);
    QCOMPARE(r.result.exitCode, 12);
    QVERIFY(!r.result.crashed);
    QCOMPARE(r.out, std::string("1 error\n"));
  }

  // Words reach the child as given: no shell sees them.
  void passesArgumentsAsTheyAre()
  {
    const Run r = run("tavix-args", {"my file.c", "a;b", "$(touch pwned)", "`id`", "*", "", "\"q\""});
    QVERIFY(r.result.started);
    QCOMPARE(r.out, std::string("[my file.c]\n[a;b]\n[$(touch pwned)]\n[`id`]\n[*]\n[]\n[\"q\"]\n"));
  }

  void runsInTheWorkingDirectory()
  {
    QTemporaryDir dir;
    // pwd can print the path with symbolic links resolved, so the expected path is resolved as
    // well.
    const std::string path = QDir(dir.path()).canonicalPath().toStdString();
    const Run r = run("pwd", {}, path);
    QVERIFY(r.result.started);
    QCOMPARE(r.out, path + "\n");
  }

  void failsToStartWithTheSystemsErrorNumber_data()
  {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<int>("error");
    QTest::newRow("not on PATH") << "tavix-no-such-program" << "" << ENOENT;
    QTest::newRow("empty name") << "" << "" << ENOENT;
    QTest::newRow("not executable") << TAVIX_TEST_DATA "/tools/tavix-not-executable" << "" << EACCES;
    // pwd itself exists, so ENOENT here comes from the directory.
    QTest::newRow("no such directory") << "pwd" << "/nonexistent/tavix" << ENOENT;
  }
  void failsToStartWithTheSystemsErrorNumber()
  {
    QFETCH(QString, program);
    QFETCH(QString, directory);
    QFETCH(int, error);
    const Run r = run(program.toStdString(), {}, directory.toStdString());
    QVERIFY(!r.result.started);
    QCOMPARE(r.result.errorNumber, error);
    QVERIFY(!m_child.isRunning());
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  // The local loop keeps timers (and painting) going; a cancel from there ends the child.
  void cancelStopsTheChild()
  {
    QElapsedTimer clock;
    clock.start();
    bool ranDuringWait = false;
    // Set before run(), which returns only after the child has ended; the timer fires inside that
    // wait.
    QTimer::singleShot(100, [&] {
      ranDuringWait = m_child.isRunning();
      m_child.cancel();
    });
    const Run r = run("sleep", {"30"});
    QVERIFY(ranDuringWait);
    QVERIFY(r.result.started);
    QVERIFY(r.result.cancelled);
    QVERIFY(r.result.crashed);
    // For a child ended by a signal, exitCode holds the signal number.
    QCOMPARE(r.result.exitCode, SIGKILL);
    // Far below the 30 seconds of sleep, so the child cannot have ended by itself.
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!m_child.isRunning());
  }
};

QTEST_MAIN(ChildProgramTest)
#include "child_program_test.moc"
