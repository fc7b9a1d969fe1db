// The child-program runner with real programs: small scripts of tests/data/tools found on PATH.

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "queued_input.h"
#include "tools/qt/child_program.h"

namespace {

// A process that still runs: it exists and is no zombie waiting to be reaped.
bool running(int pid)
{
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return false;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close > 0 && line.size() > close + 2 && line[close + 2] != 'Z' && line[close + 2] != 'X';
}

} // namespace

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

  // The local loop keeps timers (and painting) going; a cancel from there asks the child to end.
  void cancelStopsTheChild()
  {
    QElapsedTimer clock;
    clock.start();
    bool ranDuringWait = false;
    QTimer::singleShot(100, [&] {
      ranDuringWait = m_child.isRunning();
      m_child.cancel();
    });
    const Run r = run("sleep", {"30"});
    QVERIFY(ranDuringWait);
    QVERIFY(r.result.started);
    QVERIFY(r.result.cancelled);
    QVERIFY(r.result.crashed);
    QCOMPARE(r.result.exitCode, SIGTERM);
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(!m_child.isRunning());
  }

  // Cancel stops the child's whole process group: SIGTERM first, SIGKILL for what ignores it, and
  // a helper the child started goes too, even one that outlives the child itself.
  void cancelStopsTheWholeProcessGroup_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signal");
    QTest::newRow("child ends at SIGTERM, helper ignores it") << "" << SIGTERM;
    QTest::newRow("both ignore SIGTERM") << "stubborn" << SIGKILL;
  }
  void cancelStopsTheWholeProcessGroup()
  {
    QFETCH(QString, mode);
    QFETCH(int, signal);
    QObject scope;  // the timers go with the test
    int helper = 0;
    bool cancelled = false;
    bool failSafe = false;
    // Only for a runner that never escalates: the test ends, and fails, instead of hanging.
    QTimer::singleShot(5000, &scope, [&] {
      failSafe = true;
      if (helper > 0)
        ::kill(-::getpgid(helper), SIGKILL);
    });
    const ChildResult result =
        m_child.run("tavix-hold", {mode.toStdString()}, {}, [&](ChildProgram::Channel, const char* data, std::size_t size) {
          helper = QByteArray(data, static_cast<qsizetype>(size)).trimmed().toInt();
          // Once the helper is under way, as a user would press Cancel during a compile.
          QTimer::singleShot(100, &scope, [&] {
            cancelled = true;
            m_child.cancel();
          });
        });
    QVERIFY(!failSafe);
    QVERIFY(cancelled);
    QVERIFY(helper > 0);
    QVERIFY(result.cancelled);
    QVERIFY(result.crashed);
    QCOMPARE(result.exitCode, signal);
    QTRY_VERIFY_WITH_TIMEOUT(!running(helper), 2000);
  }

  // During a run the input window takes the user's input and nothing else does: a click, a key
  // and a close given to another window are refused at once, and never act after the run.
  void inputReachesOnlyTheInputWindow()
  {
    QWidget inputWindow;
    auto* stop = new QPushButton("Stop", &inputWindow);
    (new QVBoxLayout(&inputWindow))->addWidget(stop);
    QWidget other;
    auto* press = new QPushButton("Press", &other);
    auto* typed = new QLineEdit(&other);
    auto* otherLayout = new QVBoxLayout(&other);
    otherLayout->addWidget(press);
    otherLayout->addWidget(typed);
    other.show();
    inputWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(QTest::qWaitForWindowExposed(&inputWindow));
    typed->setFocus();
    int presses = 0;
    connect(press, &QPushButton::clicked, [&] { ++presses; });
    connect(stop, &QPushButton::clicked, [&] { m_child.cancel(); });

    m_child.setInputWindow(&inputWindow);
    bool failSafe = false;
    QTimer::singleShot(100, &inputWindow, [&] {
      queued_input::click(press);
      queued_input::key(typed, Qt::Key_X, Qt::NoModifier, "x");
      queued_input::close(&other);
    });
    QTimer::singleShot(300, &inputWindow, [&] { queued_input::click(stop); });
    // Only for a runner that holds the click back: the test ends, and fails, instead of hanging.
    QTimer::singleShot(5000, &inputWindow, [&] {
      failSafe = true;
      m_child.cancel();
    });
    const Run r = run("sleep", {"1000"});
    m_child.setInputWindow(nullptr);
    QVERIFY(!failSafe);
    QVERIFY(r.result.cancelled);
    QTest::qWait(200);
    QCOMPARE(presses, 0);
    QCOMPARE(typed->text(), QString());
    QVERIFY(other.isVisible());
  }
};

QTEST_MAIN(ChildProgramTest)
#include "child_program_test.moc"
