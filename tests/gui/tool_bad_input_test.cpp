// The tools given input that goes wrong: compile and transfer commands that do not exist, never
// read their input or print megabytes, and printer ports that cannot be opened. Each row shows
// its message, keeps the edited document as it was, and leaves the window turning its event loop.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include "dialog_fixture.h"

#include "document/replace_record.h"
#include "language/file_type_list.h"
#include "language/language_profile.h"
#include "tools/allocate_history.h"
#include "tools/compile_commands.h"
#include "tools/qt/allocate_dialog.h"
#include "tools/qt/compile_dialog.h"
#include "tools/qt/print_dialog.h"

namespace {

// The memory this process holds now, in bytes.
long long residentBytes()
{
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
  return 0;
}

// The records of a view as one text, to tell that nothing of the document changed.
QByteArray recordsOf(const ViewSlot& slot)
{
  QByteArray text;
  for (int32_t i = 0; i < slot.recordCount; ++i)
    if (const std::optional<RecordPosition> at = LocateRecord(slot, i))
      text += QByteArray(at->record().text(), at->record().length()) + '\n';
  return text;
}

QAbstractButton* buttonOf(QWidget* dialog, const char* id)
{
  return dialog->findChild<QAbstractButton*>(QString::fromLatin1(id));
}

} // namespace

class ToolBadInputTest : public QObject, public DialogFixture {
  Q_OBJECT

  QString m_startDir;
  QByteArray m_path;
  int m_slot = -1;

  // A view of a small file with one record edited: Modified, and records to compare.
  bool openEditedView()
  {
    m_slot = openWritten("work/listing.c", "int a;\nint b;\n", 5);
    if (m_slot < 0)
      return false;
    ViewSlot& slot = ViewSlots[m_slot];
    const std::optional<RecordPosition> second = LocateRecord(slot, 1);
    if (!second || !ReplaceRecord(1, *second, "int c;", 6, slot))
      return false;
    slot.set(Modified, true);
    return true;
  }

  // Runs the tool of the row on `input` and gives its message: the Compile dialog's status line
  // and output, or the box shown.
  QString runTool(const QString& tool, const QString& input, QString& output)
  {
    if (tool == "compile") {
      QTest::keyClick(static_cast<QWidget*>(ViewSlots[m_slot].client), Qt::Key_C,
                      Qt::ControlModifier | Qt::ShiftModifier);
      QPointer<CompileDialog> dialog = m_window->findChild<CompileDialog*>();
      if (!dialog)
        return "no dialog";
      m_boxes.clear();  // the "has been modified !" prompt before it
      dialog->findChild<QComboBox*>("1303")->setEditText(input);
      // A command that writes without end is stopped as Cancel stops it.
      if (input == "yes")
        QTimer::singleShot(500, dialog, [dialog] { dialog->reject(); });
      QTest::mouseClick(buttonOf(dialog, "1301"), Qt::LeftButton);
      if (!dialog)
        return "dialog gone";
      output = dialog->findChild<QPlainTextEdit*>("1306")->toPlainText();
      const QString status = dialog->findChild<QLabel*>("1305")->text();
      dialog->close();
      return status;
    }
    if (tool == "transfer") {
      if (input == "missing")
        qputenv("PATH", QFile::encodeName(m_dir.filePath("nothing")));
      else
        QFile::link(QStringLiteral(TAVIX_TEST_DATA "/tools/tavix-exec"), m_dir.filePath("bin/HOSTXFR"));
      QTest::keyClick(m_window.get(), Qt::Key_F4);
      AllocateDialog* dialog = m_window->findChild<AllocateDialog*>();
      if (dialog == nullptr)
        return "no dialog";
      if (dialog->listing())
        QSignalSpy(dialog, &AllocateDialog::listsRefreshed).wait(5000);
      dialog->findChild<QComboBox*>("102")->setEditText(input == "missing" ? "H:TAVIX TXT A" : input);
      QTest::mouseClick(buttonOf(dialog, "115"), Qt::LeftButton);
      dialog->close();
    } else {
      qputenv("TAVIX_LPT1", QFile::encodeName(m_dir.filePath(input)));
      m_window->runCommand(750);
      PrintDialog* dialog = m_window->findChild<PrintDialog*>();
      if (dialog == nullptr)
        return "no dialog";
      QTest::mouseClick(buttonOf(dialog, "842"), Qt::LeftButton);
    }
    return m_boxes.join("\n");
  }

private slots:
  void initTestCase()
  {
    m_startDir = QDir::currentPath();
    m_path = qgetenv("PATH");
  }
  void init()
  {
    resetFileTypeList();
    resetLanguageProfile();
    resetAllocateHistory();
    CompileCommands::reset();
    QVERIFY(startMainWindow());
    QVERIFY(QDir().mkpath(m_dir.filePath("work")) && QDir().mkpath(m_dir.filePath("bin")));
    QVERIFY(QDir().mkpath(m_dir.filePath("ports/folder")));
    QVERIFY(::mkfifo(QFile::encodeName(m_dir.filePath("ports/unread")).constData(), 0600) == 0 ||
            errno == EEXIST);
    qputenv("PATH", QFile::encodeName(m_dir.filePath("bin")) + ":" + m_path);
    QVERIFY(QDir::setCurrent(m_dir.filePath("work")));
  }
  void cleanup()
  {
    stopMainWindow();
    QDir::setCurrent(m_startDir);
    QFile::remove(m_dir.filePath("bin/HOSTXFR"));
    qputenv("PATH", m_path);
  }

  void badInputIsToldAndLosesNothing_data()
  {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("output");  // what the Compile dialog's output shows
    QTest::addColumn<int>("turns");        // how many turns of the event loop the run took at least

    const QString lines = QString("y\n").repeated(10000) + "(output cut at 10000 lines)\n";
    QTest::newRow("compile: no such program") << "compile" << "tavix-no-such-program %" << "Load fail=002" << ""
                                              << 0;
    QTest::newRow("compile: never reads its input") << "compile" << "sleep 1" << "Return code=000" << "" << 100;
    QTest::newRow("compile: closes its input")
        << "compile" << "sh -c \"exec 0<&-; echo closed; exit 4\"" << "Return code=004" << "closed\n" << 0;
    QTest::newRow("compile: 20 MB on one line")
        << "compile" << "sh -c \"head -c 20000000 /dev/zero | tr '\\0' x\"" << "Return code=000"
        << QString(256 * 1024, 'x') + "\n(output cut at 256 kB)\n" << 10;
    QTest::newRow("compile: 50 MB of lines, then a failure")
        << "compile" << "sh -c \"yes | head -c 50000000; exit 3\"" << "Return code=003" << lines << 10;
    QTest::newRow("compile: output without end, cancelled") << "compile" << "yes" << "Return code=015" << lines << 10;
    QTest::newRow("transfer: no such program")
        << "transfer" << "missing" << "info|Transfer programme failed, \n DosExecPgm rc=00002 ! \n |Transfer error !"
        << "" << 0;
    QTest::newRow("transfer: never reads its input")
        << "transfer" << "sleep 1" << "info|Host transfer successful !|Transfer Ok !" << "" << 100;
    QTest::newRow("transfer: 50 MB of lines")
        << "transfer" << "sh -c \"yes | head -c 50000000\"" << "info|Host transfer successful !|Transfer Ok !" << "" << 10;
    // The message names the path the port is mapped to (PATH stands for it here) and why.
    const QString noPrinter = QStringLiteral("info|Can not open the printer LPT1.\nPATH: %1|Tavix");
    QTest::newRow("print: a folder that is not there")
        << "print" << "ports/missing/lpt1" << noPrinter.arg("No such file or directory") << "" << 0;
    QTest::newRow("print: a directory") << "print" << "ports/folder" << noPrinter.arg("Is a directory") << "" << 0;
    QTest::newRow("print: a named pipe nobody reads")
        << "print" << "ports/unread" << noPrinter.arg("No such device or address") << "" << 0;
  }

  void badInputIsToldAndLosesNothing()
  {
    QFETCH(QString, tool);
    QFETCH(QString, input);
    QFETCH(QString, message);
    QFETCH(QString, output);
    QFETCH(int, turns);
    message.replace(QStringLiteral("PATH"), m_dir.filePath(input));
    QVERIFY(openEditedView());
    const QByteArray records = recordsOf(ViewSlots[m_slot]);
    QCOMPARE(records, QByteArray("int a;\nint c;\n"));

    // A timer that fires whenever the event loop gets a turn while the tool runs.
    int turned = 0;
    QTimer turn;
    connect(&turn, &QTimer::timeout, this, [&] { ++turned; });
    turn.start(0);
    const long long before = residentBytes();
    QString shown;
    QCOMPARE(runTool(tool, input, shown), message);
    const long long grown = residentBytes() - before;
    turn.stop();

    QVERIFY2(turned >= turns, qPrintable(QString::number(turned)));
    if (tool == "compile") {
      QVERIFY2(shown == output, qPrintable(shown.left(80) + " ... " + shown.right(40)));
    }
    // Megabytes of output cost no more than the part kept (a long line's layout included, and room
    // for the sanitizers' own bookkeeping); 50 MB of short lines kept whole would take gigabytes.
    QVERIFY2(grown < 128ll << 20, qPrintable(QString::number(grown)));
    // The document is as it was, still modified, and the program goes on.
    QCOMPARE(recordsOf(ViewSlots[m_slot]), records);
    QVERIFY(ViewSlots[m_slot].has(Modified));
    QVERIFY(m_window->isVisible());
    // Nothing was written in place of a port.
    QCOMPARE(QDir(m_dir.filePath("work")).entryList(QDir::Files), QStringList{"listing.c"});
    QVERIFY(!QFile::exists(m_dir.filePath("ports/missing")));
    QVERIFY(QDir(m_dir.filePath("ports/folder")).isEmpty());
  }
};

QTEST_MAIN(ToolBadInputTest)
#include "tool_bad_input_test.moc"
