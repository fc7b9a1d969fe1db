// Bad input of every kind, through the program's own ways in: each is refused with a message
// the user can act on, or read for what it is worth, and nothing is lost: a view already open
// stays open with its records as they were and unmodified, and the program goes on.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "dialog_fixture.h"
#include "file_faults.h"

#include "app/qt/application.h"
#include "document/view_slot.h"
#include "language/file_type_list.h"
#include "language/keyword_table.h"
#include "language/language_tables.h"
#include "language/structure_operator_table.h"
#include "settings/user_settings.h"
#include "tools/allocate_history.h"
#include "tools/qt/allocate_dialog.h"

namespace {

// Starts the program on refused files, binary data, damaged profiles, damaged or unwritable
// settings and a faulty INCLUDE path, and checks what the user sees and what survives. Each test
// is a slot with a matching _data slot that supplies its rows. For each row init() makes a fresh
// folder holding a good file, start() brings the program up on it, and cleanup() takes it down
// again. Message boxes gather in m_boxes, so a test compares that list with the exact boxes it
// expects, often an empty one. The tests end by asking keptViewProblem() whether the good view
// came through unharmed, except where the settings are compared on disk after the exit.
const char* const CannotAllocate = "Tavix - can not allocate file !";

// Bytes that look like nothing in particular, the same in every run.
QByteArray garbage(int size, uint32_t seed)
{
  // The bytes depend on size and seed alone, so a failing row can be run again with the same
  // input; callers pass different seeds to get different data.
  QByteArray bytes(size, '\0');
  for (char& c : bytes) {
    // The arithmetic is unsigned and wraps at 32 bits, which is defined behaviour. Seed 1 becomes
    // 1103515245 + 12345 = 1103527590.
    seed = seed * 1103515245u + 12345u;
    // The high bits are used because the low bits of such a generator repeat after short cycles.
    // Shifting leaves nine bits and the cast keeps the lower eight: 1103527590 >> 23 is 131, so
    // the first byte for seed 1 is 0x83.
    c = static_cast<char>(seed >> 23);
  }
  return bytes;
}

// Watches a named pipe while a row runs: should anything wait in open() for a writer (or read
// it, waiting for data), this opens the other end after a second, so that the test fails with
// a reason instead of hanging.
class PipeWatch {
public:
  // The thread is started in the body, when the mutex, the condition and the flags it uses already
  // exist. The path is encoded once here, so the thread works on plain bytes.
  explicit PipeWatch(const QString& path) : m_path(QFile::encodeName(path))
  {
    m_thread = std::thread([this] {
      std::unique_lock lock(m_mutex);
      // Returns the value of the predicate: true when the destructor ran within the second, which
      // ends the thread without touching the pipe, and false on a timeout.
      if (m_done.wait_for(lock, std::chrono::seconds(1), [this] { return m_finished; }))
        return;
      // m_finished is read with the mutex held; only the waits release it. The loop goes on until
      // destruction because the program may open the pipe more than once.
      while (!m_finished) {
        // Opening for writing without waiting succeeds only while some reader has it open.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // Opening the write end lets a blocked open() for reading return, and closing it at once
        // gives that reader end of file, so the program's thread comes free and the test can reach
        // its own check.
        if (fd >= 0) {
          m_waitedOn = true;
          ::close(fd);
        }
        // Sleeps 50 ms between attempts, but wakes early when the destructor signals, so the end
        // of a row is not held up.
        m_done.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_finished; });
      }
    });
  }
  // Ends the thread before the members it uses are destroyed. A std::thread destroyed while still
  // joinable would terminate the whole test program.
  ~PipeWatch()
  {
    {
      // The flag changes under the mutex so that the change cannot fall between the thread's look
      // at the predicate and its going to sleep, where the notification would be lost.
      std::lock_guard lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_all();
    m_thread.join();
  }
  // Can be asked while the thread still runs, since the flag is atomic. It is never set back, so
  // one blocked open is remembered until the end of the row.
  bool waitedOn() const { return m_waitedOn; }

private:
  QByteArray m_path;
  std::mutex m_mutex;
  std::condition_variable m_done;
  // Guarded by m_mutex, unlike m_waitedOn, which the test reads without a lock.
  bool m_finished = false;
  std::atomic<bool> m_waitedOn = false;
  // Assigned only in the constructor body and joined in the destructor.
  std::thread m_thread;
};

// A settings file line that stores `bytes` under `key` as the program does.
QByteArray iniLine(const char* key, const QByteArray& bytes)
{
  QByteArray line = QByteArray(key) + "=@ByteArray(";
  // Every byte is escaped, printable or not, so the backslash of the next escape ends the one
  // before and no digit can run into it. The cast to unsigned char keeps bytes above 0x7f from
  // turning into negative numbers. The two bytes 05 00 become \x5\x0.
  for (const char c : bytes)
    line += "\\x" + QByteArray::number(static_cast<unsigned char>(c), 16);
  return line + ")\n";
}

// Takes the value's bytes as they lie in memory, so the width of the type decides the stored size:
// int16_t gives two bytes, int32_t four. Callers therefore spell out the type, as in int32_t{0}. A
// QByteArray argument goes to the plain overload, which is preferred over a template that fits
// equally well.
template <typename T> QByteArray iniLine(const char* key, const T& value)
{
  return iniLine(key, QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
}

// The stored settings of a record that differ from those of another, by key.
QStringList differingSettings(const UserSettingsRecord& a, const UserSettingsRecord& b)
{
  // Keys are added in the order of the checks below, and the caller compares whole lists, so the
  // expected lists in the test rows must follow this same order. A new setting needs its line
  // here, or a damaged value for it would go unnoticed.
  QStringList keys;
  const auto check = [&](const char* key, bool same) {
    if (!same)
      keys << QLatin1String(key);
  };
  check("Tool_menu", a.toolMenu == b.toolMenu);
  check("Tool_bar_sze", a.toolBarSize == b.toolBarSize);
  check("Tool_bar", a.toolBar == b.toolBar);
  check("Main_x", a.mainX == b.mainX);
  check("Main_y", a.mainY == b.mainY);
  check("Main_h", a.mainH == b.mainH);
  check("Main_w", a.mainW == b.mainW);
  check("Text_colour", a.textColour == b.textColour);
  check("Cmmt_colour", a.cmmtColour == b.cmmtColour);
  check("Locate_colour", a.locateColour == b.locateColour);
  check("High_colour", a.highColour == b.highColour);
  check("Branch_colour", a.branchColour == b.branchColour);
  check("Back_colour", a.backColour == b.backColour);
  check("Grid_colour", a.gridColour == b.gridColour);
  check("Select_colour", a.selectColour == b.selectColour);
  check("Balloon_colour", a.balloonColour == b.balloonColour);
  check("Cmt_back_colour", a.cmtBackColour == b.cmtBackColour);
  check("Chrh", a.chrh == b.chrh);
  check("Chrw", a.chrw == b.chrw);
  check("Font", a.font == b.font);
  check("Bold", a.bold == b.bold);
  check("Italic", a.italic == b.italic);
  // Compared byte for byte, so a difference in any part of the structure counts, reserved fields
  // included.
  check("swp_Tool", std::memcmp(&a.swpTool, &b.swpTool, sizeof a.swpTool) == 0);
  check("ToolButtons", std::memcmp(&a.toolButtons, &b.toolButtons, sizeof a.toolButtons) == 0);
  check("command_str", a.commandStr == b.commandStr);
  check("COLOUR1", a.colour1 == b.colour1);
  return keys;
}

} // namespace

class BadInputTest : public QObject, public DialogFixture {
  Q_OBJECT

  QString m_startDir;
  QString m_work;      // each test's own folder, the current directory while it runs
  QString m_kept;      // a good file, open in a view while the bad input comes
  // Each line must end in CR LF, since keptViewProblem() cuts one character off after splitting at
  // the line feed. anIncludeVariableWithBadEntries() replaces this text and nothing puts it back,
  // so a test added after it would start with the include lines.
  QByteArray m_keptText = "/* kept */\r\nint main(void)\r\n{\r\n  while (1)\r\n    return 0;\r\n}\r\n";
  // The INCLUDE value the test program was started with, put back after every row.
  QByteArray m_include;
  // Row counts of the built-in tables, which stand for -1 in the rows of the damaged profile test.
  int m_builtInKeywords = 0;
  int m_builtInOperators = 0;

  QString writeFile(const QString& relative, const QByteArray& bytes)
  {
    // Missing folders on the way are created, so a relative name such as "inc/found.h" works at
    // once. The full path is returned, or an empty string on failure, which callers test with
    // isEmpty().
    const QString path = m_work + "/" + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return {};
    return path;
  }

  // The program as its main starts it, with the user profile `settings` and the command line
  // `words`, after its first paint's work.
  bool start(const QString& settings, const std::vector<std::string>& words)
  {
    // Comes before the start because some rows expect a box that is raised while the program is
    // still coming up.
    recordMessages();
    // The window is started on a reference to this store, so a test that starts twice must call
    // stopMainWindow() before the store is replaced here.
    m_store = std::make_unique<IniSettingsStore>(settings);
    m_window = startTavix(*m_store, words);
    if (!QTest::qWaitForWindowExposed(m_window.get()))
      return false;
    // Exposure alone is too early for what the program does after its first paint; 30 ms of event
    // loop let that happen.
    QTest::qWait(30);
    return true;
  }
  bool startWithKeptView(const QString& settings = {})
  {
    // With no settings given the path names a file in the row's new folder, so defaults apply. The
    // kept file goes in on the command line, and the wait covers its opening after the window is
    // shown.
    return start(settings.isEmpty() ? m_work + "/settings.ini" : settings, {m_kept.toStdString()}) &&
           QTest::qWaitFor([this] { return keptSlot() >= 0; });
  }

  int viewCount() { return static_cast<int>(m_window->client()->subWindowList().size()); }
  int keptSlot() { return slotNamed(m_kept); }
  int slotNamed(const QString& name)
  {
    // The comparison is exact, so the caller must pass the name just as the view was opened with.
    // The lowest matching slot wins, and -1 means that no view in use has the name.
    for (int i = 0; i < ViewSlotCount; ++i)
      if (ViewSlots[i].inUse() && QString::fromStdString(std::string(ViewSlots[i].fileName())) == name)
        return i;
    return -1;
  }

  // The records, each followed by `separator` when there is one.
  static QByteArray joinedRecords(int slot, const QByteArray& separator = "|")
  {
    QByteArray bytes;
    for (int64_t i = 0; i < ViewSlots[slot].recordCount; ++i) {
      const std::optional<RecordPosition> at = LocateRecord(ViewSlots[slot], i);
      if (!at)
        return "(record " + QByteArray::number(static_cast<qint64>(i)) + " missing)";
      bytes.append(at->record().text(), at->record().length());
      bytes += separator;
    }
    return bytes;
  }

  // What is wrong with the kept view, or nothing: it must still be open, hold its records and
  // be unmodified, and paint.
  QString keptViewProblem()
  {
    // Problems are returned as text rather than checked with QVERIFY here, since that macro would
    // only leave this helper and the calling test would carry on.
    const int slot = keptSlot();
    if (slot < 0)
      return QStringLiteral("the kept view is gone");
    QByteArray expected;
    // The last CR LF leaves an empty piece at the end, which is skipped. Every other piece still
    // carries its CR, which chopped(1) removes: "{\r\n" is split to "{\r" and expected as "{|".
    for (const QByteArray& line : m_keptText.split('\n'))
      if (!line.isEmpty())
        expected += line.chopped(1) + '|';
    if (joinedRecords(slot) != expected)
      return QStringLiteral("the kept view's records changed: ") + QString::fromLatin1(joinedRecords(slot));
    if (ViewSlots[slot].has(Modified))
      return QStringLiteral("the kept view is marked modified");
    if (!paintsSomething(slot))
      return QStringLiteral("the kept view paints nothing");
    return {};
  }

  // The view paints more than its background.
  bool paintsSomething(int slot)
  {
    const QImage picture = view(slot)->grab().toImage();
    if (picture.isNull())
      return false;
    // The bottom right pixel is taken for the background, so the check relies on that corner being
    // free of text. One pixel of another colour is enough to pass.
    const QRgb background = picture.pixel(picture.width() - 1, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) != background)
          return true;
    return false;
  }

  AllocateDialog* allocate()
  {
    QTest::keyClick(m_window.get(), Qt::Key_F4);
    auto* dialog = qobject_cast<AllocateDialog*>(shownTopLevel(QStringLiteral("101")));
    // The signal is awaited only while the lists are still being read; if they are done already,
    // it would not come and the wait would use up its five seconds. Nothing runs the event loop
    // between the question and the spy, so the signal cannot slip past.
    if (dialog != nullptr && dialog->listing()) {
      QSignalSpy refreshed(dialog, &AllocateDialog::listsRefreshed);
      refreshed.wait(5000);
    }
    return dialog;
  }

  // Opens `name` the way `way` says: typed into Allocate, or by the main window's openFile as a
  // drop or an include does.
  void openBy(const QString& way, const QString& name)
  {
    if (way == QLatin1String("Allocate typed")) {
      AllocateDialog* dialog = allocate();
      // On a null dialog this leaves openBy() only. The test is marked as failed, but its caller
      // goes on to the next line.
      QVERIFY(dialog != nullptr);
      control<QComboBox>(dialog, "102")->setEditText(name);
      QTest::mouseClick(control<QPushButton>(dialog, "109"), Qt::LeftButton);
    } else {
      // Language 5 is C, as for the kept file.
      m_window->openFile(name, 5);
    }
  }

private slots:
  void initTestCase()
  {
    m_startDir = QDir::currentPath();
    m_include = qgetenv("INCLUDE");
    // Must come before the counts are taken, so that they describe the built-in tables and not
    // whatever the tables held before.
    resetLanguageTables();
    m_builtInKeywords = KeywordTable.count;
    m_builtInOperators = StructureOperatorTable.count;
  }

  void init()
  {
    resetAllocateHistory();
    // Every test here has rows, so function and row name together give a folder of its own. Blanks
    // and slashes are replaced because a row name may hold a path: "/dev/null by openFile" becomes
    // "_dev_null_by_openFile" and not a chain of folders.
    m_work = m_dir.filePath(QStringLiteral("%1-%2").arg(QTest::currentTestFunction(), QTest::currentDataTag())
                                .replace(' ', '_').replace('/', '_'));
    QVERIFY(QDir().mkpath(m_work));
    QVERIFY(QDir::setCurrent(m_work));
    m_kept = writeFile("kept.c", m_keptText);
    QVERIFY(!m_kept.isEmpty());
  }

  void cleanup()
  {
    // Stops the program first, while its folder is still the current one and INCLUDE still has the
    // row's value. It also runs after a failed check, so the next row starts without a window left
    // over.
    stopMainWindow();
    QDir::setCurrent(m_startDir);
    qputenv("INCLUDE", m_include);
  }

  void aFileThatIsNoFileIsRefusedAtOnce_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    // Three ways times four kinds give twelve rows; the loop after it adds three more that go
    // through the Allocate list.
    for (const char* way : {"command line", "Allocate typed", "openFile"}) {
      for (const char* kind : {"directory", "named pipe", "/dev/null", "/dev/zero"})
        QTest::addRow("%s by %s", kind, way) << QString(kind) << QString(way);
    }
    // Listed by Allocate as a readable file, then changed before it is chosen there.
    for (const char* kind : {"vanished", "read permission lost", "replaced by a named pipe"})
      QTest::addRow("%s after listing", kind) << QString(kind) << QStringLiteral("Allocate list");
  }

  void aFileThatIsNoFileIsRefusedAtOnce()
  {
    QFETCH(QString, kind);
    QFETCH(QString, way);
    // For the device kinds the name itself is the path to open and nothing is created. The other
    // kinds share bad.c in the row's folder.
    QString name = kind.startsWith('/') ? kind : m_work + "/bad.c";
    if (kind == QLatin1String("directory"))
      QVERIFY(QDir().mkpath(name));
    else if (kind == QLatin1String("named pipe"))
      QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    else if (way == QLatin1String("Allocate list"))
      QVERIFY(!writeFile("bad.c", "int bad;\r\n").isEmpty());
    std::optional<PipeWatch> watch;
    if (kind.contains(QLatin1String("pipe")))
      watch.emplace(m_work + "/bad.c");

    if (way == QLatin1String("command line")) {
      QVERIFY(start(m_work + "/settings.ini", {QFile::encodeName(name).toStdString()}));
      // Retries, since the file on the command line may be opened only after start() has returned.
      // Comparing the whole list also shows that there was exactly one box.
      QTRY_COMPARE(m_boxes, QStringList{QStringLiteral("error|%1|%2").arg(CannotAllocate, name)});
      // The kept file was not passed on the command line here, so there must be no view yet. It is
      // opened next, which lets the checks at the end of the test hold for every way in.
      QCOMPARE(viewCount(), 0);
      // The program goes on: the next file opens as ever.
      m_window->openFile(m_kept, 5);
    } else {
      QVERIFY(startWithKeptView());
      if (way == QLatin1String("Allocate list")) {
        AllocateDialog* dialog = allocate();
        QVERIFY(dialog != nullptr);
        // All three kinds start by removing the listed file while the dialog still shows it.
        // "vanished" stops there; the others put something unusable in its place.
        QVERIFY(QFile::remove(name));
        if (kind == QLatin1String("read permission lost")) {
          QVERIFY(!writeFile("bad.c", "int bad;\r\n").isEmpty());
          QVERIFY(QFile::setPermissions(name, QFile::WriteOwner));
        } else if (kind == QLatin1String("replaced by a named pipe")) {
          QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
        }
        name = QStringLiteral("bad.c");  // as the list shows it
        const PermissionsHonoured honoured;
        doubleClickListed(control<QListView>(dialog, "105"), name);
      } else {
        openBy(way, name);
      }
      QTRY_COMPARE(m_boxes, QStringList{QStringLiteral("error|%1|%2").arg(CannotAllocate, name)});
    }
    // A refusal alone is not enough: the program must also not have blocked in opening the pipe.
    // Rows without a pipe have no watch and pass.
    QVERIFY(!watch || !watch->waitedOn());
    QCOMPARE(viewCount(), 1);
    const QString problem = keptViewProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  void aBinaryFileOpensAndShows_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");  // a record holds at most 256 bytes
    QByteArray everyByte;
    // Of the 1000 values 8 are left out, four line feeds and four carriage returns, as either
    // would end a record early. The remaining 992 bytes fill three records of 256 and part of a
    // fourth, hence 4. The 300 NULs make 256 + 44, hence 2.
    for (int i = 0; i < 1000; ++i)
      if (i % 256 != '\n' && i % 256 != '\r')
        everyByte += static_cast<char>(i % 256);
    QTest::newRow("every byte but the line ends") << everyByte << 4;
    QTest::newRow("NULs only") << QByteArray(300, '\0') << 2;
  }

  void aBinaryFileOpensAndShows()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    const QString binary = writeFile("binary.obj", bytes);
    QVERIFY(startWithKeptView());
    m_window->openFile(binary, 0);
    QVERIFY(m_boxes.isEmpty());
    const int slot = slotNamed(binary);
    QVERIFY(slot >= 0);
    QCOMPARE(ViewSlots[slot].recordCount, records);
    // With an empty separator the records joined together must equal the file, which shows that
    // cutting at 256 bytes neither loses nor adds a byte.
    QCOMPARE(joinedRecords(slot, {}), bytes);
    QVERIFY(paintsSomething(slot));
    QCOMPARE(viewCount(), 2);
    const QString problem = keptViewProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  void aDamagedProfileStillLetsTheProgramStart_data()
  {
    QTest::addColumn<QString>("kind");         // "file", or what stands in the profile's place
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("keywords");   // rows of the keyword table; -1 built-in; -2 any
    QTest::addColumn<int>("operators");  // likewise, structure operators
    const QStringList none;
    const QStringList invalid{"error|Invalid parameter.|Tavix parameter error"};
    const QByteArray types = "File_type=\"A37,ASM,PAS,(PLS,PLX),(C,CPP,H),FOR,T07,\"\r\n";

    // The table counts are left open with -2, as random bytes may happen to form rows; what
    // matters is that the program starts and the tables stay within their bounds.
    QTest::newRow("binary") << "file" << garbage(4096, 1) << none << -2 << -2;
    QTest::newRow("binary after the section heads")
        << "file" << "Language_colour\r\n" + garbage(2048, 2) + "\r\n.END\r\nLanguage_operator\r\n" + garbage(2048, 3)
        << none << -2 << -2;
    QTest::newRow("empty") << "file" << QByteArray() << none << -1 << -1;
    // The row cut off inside its colour list still counts, so two keyword rows are expected. In
    // the operator row below, "C,>" ends before any operator and is not counted, so one remains.
    // The table a profile does not mention keeps its built-in rows.
    QTest::newRow("cut in a keyword row")
        << "file" << types + "Language_colour\r\nC,while,RED,\r\nT07,loop,(BLUE,YEL" << none << 2 << -1;
    QTest::newRow("cut in an operator row")
        << "file" << types + "Language_operator\r\nC,<P: PROC\r\nC,>" << none << -1 << 1;

    // Rows over every limit: 200 keyword rows with long keywords and colour names, 100 operator
    // rows with long operators, lists, names and lines longer than their fields, numbers that
    // overflow, comment delimiters too short and too long.
    QByteArray limits = "File_type=\"A37,ASM,PAS,(PLS,PLX),(C,CPP,H),FOR,T07,T08,T09,T10,T11,T12,T13,T14,T15,"
                        "T16,T17,T18,T19,T20,T21,T22,T23,T24,T25,T26,T27,T28,T29,T30,T31,T32,T33,\"\r\n"
                        "Precedent_C=\"" + QByteArray(300, 'p') + "\"\r\n"
                        "Transfer_pgm=\"" + QByteArray(100, 't') + "\"\r\n"
                        "Window=\"99999999999999,-99999999999999,2147483647,-2147483648\"\r\n"
                        "Comment_start=\"/\r\n"
                        "Comment_end=\"" + QByteArray(200, '*') + "\r\n"
                        "Language_colour\r\n";
    // Odd rows belong to C and even ones to T07, and every third has an empty second colour, so
    // several forms of row run over the limit. 200 are offered and 127 are expected to stay.
    for (int i = 0; i < 200; ++i)
      limits += (i % 2 ? "C," : "T07,") + QByteArray(40, static_cast<char>('a' + i % 26)) + ",(" +
                QByteArray(40, 'R') + "," + QByteArray(i % 3 ? 40 : 0, 'Y') + ")U\r\n";
    limits += ".END\r\nLanguage_operator\r\n";
    for (int i = 0; i < 100; ++i)
      limits += (i % 2 ? "C,<P:2 " : "T09,>C ") + QByteArray(40, static_cast<char>('A' + i % 26)) + "\r\n";
    limits += ".END\r\n" + QByteArray(500, 'x') + "\r\n";
    QTest::newRow("rows over every limit") << "file" << limits << none << 127 << 64;

    // These cannot be read as a profile at all, so a box is expected and both tables stay
    // built-in. The empty file above differs: it is readable, so it brings no box.
    for (const char* kind : {"missing", "directory", "named pipe", "/dev/zero"})
      QTest::newRow(kind) << kind << QByteArray() << invalid << -1 << -1;
  }

  void aDamagedProfileStillLetsTheProgramStart()
  {
    QFETCH(QString, kind);
    QFETCH(QByteArray, profile);
    QFETCH(QStringList, boxes);
    QFETCH(int, keywords);
    QFETCH(int, operators);
    QString path = kind.startsWith('/') ? kind : m_work + "/bad.prf";
    if (kind == QLatin1String("file"))
      QVERIFY(!writeFile("bad.prf", profile).isEmpty());
    else if (kind == QLatin1String("directory"))
      QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("named pipe"))
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    std::optional<PipeWatch> watch;
    if (kind == QLatin1String("named pipe"))
      watch.emplace(path);

    QVERIFY(start(m_work + "/settings.ini", {m_kept.toStdString(), "/p", path.toStdString()}));
    QTRY_VERIFY(keptSlot() >= 0);
    QTRY_COMPARE(m_boxes, boxes);
    QVERIFY(!watch || !watch->waitedOn());
    // For -2 the count is compared with itself and so passes whatever it is; the bounds are
    // checked separately below.
    QCOMPARE(KeywordTable.count, keywords == -1 ? m_builtInKeywords : keywords == -2 ? KeywordTable.count : keywords);
    QCOMPARE(StructureOperatorTable.count,
             operators == -1 ? m_builtInOperators : operators == -2 ? StructureOperatorTable.count : operators);
    // The count must stay below the number of rows, not merely reach it, so at least one row is
    // left over.
    QVERIFY(KeywordTable.count >= 0 && KeywordTable.count < KeywordTableRows);
    for (int i = 0; i < KeywordTable.usableRows(); ++i) {
      const KeywordEntry& row = KeywordTable.rows[static_cast<size_t>(i)];
      QVERIFY(row.length >= 0 && row.length <= static_cast<int>(sizeof row.text));
    }
    // Every table is used: keywords and comments as a view paints, operators as the structure
    // list is made, in a built-in language and in one of the profile's own.
    const QString other = writeFile("other.t07", m_keptText);
    // The language comes from the name, so a profile whose File_type lists T07 has its own rows
    // used here, while the kept file uses those of C.
    m_window->openFile(other, languageOfOpenedFile(QFile::encodeName(other).toStdString()));
    for (int slot : {keptSlot(), slotNamed(other)}) {
      QVERIFY(slot >= 0);
      QVERIFY(paintsSomething(slot));
      m_window->openStructureDialog(slot);
    }
    QCOMPARE(m_boxes, boxes);
    const QString problem = keptViewProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  void aDamagedSettingsFileStillLetsTheProgramStart_data()
  {
    QTest::addColumn<QString>("kind");  // "file", or what stands in the settings file's place
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QStringList>("read");  // the keys read; every other keeps its default
    // The letter M is 0x4D, or 77, as the lowest byte of a four-byte integer. Since Main_y is in
    // the expected list, the row also proves that the bad neighbours do not cost a sound key its
    // value.
    const QByteArray good = "[General]\nMain_y=@ByteArray(M\\0\\0\\0)\n";  // 77, the one sound key
    const QStringList mainY{"Main_y"};
    // Each value but Main_y has the right kind but a length that does not fit: Main_x has two
    // bytes where the exit stores four, and COLOUR1 has three where a uint32_t takes four.
    QTest::newRow("values of wrong sizes")
        << "file"
        << good + "Main_x=@ByteArray(\\x5\\0)\nMain_h=@ByteArray(\\x1\\0\\0\\0\\0\\0\\0\\0)\nText_colour=@ByteArray()\n"
                  "Tool_bar=@ByteArray(\\x1\\0\\0\\0)\nChrh=@ByteArray(\\x1e\\0\\0\\0\\0)\n"
                  "swp_Tool=@ByteArray(" + QByteArray(35, 'x') + ")\nToolButtons=@ByteArray(" + QByteArray(721, 'y') +
                  ")\ncommand_str=@ByteArray(" + QByteArray(10, 'z') + ")\nCOLOUR1=@ByteArray(\\x1\\x2\\x3)\n"
        << mainY;
    QTest::newRow("values of wrong types")
        << "file"
        << good + "Main_x=5\nMain_w=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nTool_bar=true\nChrh=1, 2, 3\n"
                  "swp_Tool=@Rect(1 2 3 4)\nToolButtons=@Size(10 10)\nFont=@Invalid()\nText_colour=@String(1)\n"
                  "command_str=@Variant(\\xff\\xff\\xff\\xff\\xff)\nCOLOUR1=\"@ByteArray(\\x1\\x2\\x3\\x4)\", 2\n"
        << mainY;
    // The last Main_x is well formed but stands under [Other], so it is a different key and must
    // not show up as read. It has to stay last, because every line after that heading belongs to
    // it.
    QTest::newRow("garbage text")
        << "file"
        << good + "[[[[\n=====\nMain_x\nMain_h=@ByteArray(\n\"unclosed\nChrw=\\x\nText_colour=@ByteArray(\\xZZ)\n"
                  "Cmmt_colour=@ByteArray(\\x41424344454647)\n" + QByteArray(100000, 'q') + "\n;Main_w=x\n"
                  "Grid_colour=@ByteArray(\\\n[Other]\nMain_x=@ByteArray(\\x5\\0\\0\\0)\n"
        << mainY;
    {
      // Of the sizes they should be, but of no use as they stand.
      const WindowPositionRecord place{-1, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN, 0xFFFFFFFF, 0xFFFFFFFF, {1, 2}};
      // Each value is stored at its proper width, so only its content can be refused. Chrh 0 and
      // Main_h INT32_MAX are missing from the expected list and so must end at their defaults,
      // while Bold 7 is in the list and must be taken as it stands.
      QByteArray nonsense = "[General]\n" + iniLine("Chrh", int32_t{0}) + iniLine("Chrw", int32_t{-8}) +
                            iniLine("Text_colour", int32_t{999}) + iniLine("Back_colour", int32_t{-77}) +
                            iniLine("Select_colour", INT32_MIN) + iniLine("Tool_bar_sze", int32_t{0}) +
                            iniLine("Tool_bar", int16_t{1}) + iniLine("Tool_menu", int16_t{0}) + iniLine("swp_Tool", place) +
                            iniLine("ToolButtons", garbage(sizeof(ToolButtonTable), 5)) + iniLine("Main_w", int32_t{-5}) +
                            iniLine("Main_h", INT32_MAX) + iniLine("Main_x", INT32_MIN) +
                            iniLine("command_str", QByteArray(sizeof(CommandStringTable), 'A')) +
                            iniLine("Bold", int16_t{7}) + iniLine("Italic", int16_t{-1}) + iniLine("COLOUR1", uint32_t{0xFFFFFFFF});
      // Flags, commands, the font's style and the user's own colour have no range to keep to;
      // the tool bar window, shown at the start, records the place it was given.
      QTest::newRow("sound sizes, values out of range")
          << "file" << nonsense
          << QStringList{"Tool_menu", "Tool_bar", "Bold", "Italic", "swp_Tool", "command_str", "COLOUR1"};
    }
    QTest::newRow("binary") << "file" << garbage(8192, 4) << QStringList();
    QTest::newRow("empty") << "file" << QByteArray() << QStringList();
    QTest::newRow("a directory in its place") << "directory" << QByteArray() << QStringList();
    // The contents hold a sound Main_y, yet nothing is expected to be read. Were the file readable
    // after all, Main_y would appear as a difference and fail the row.
    QTest::newRow("unreadable") << "unreadable" << good << QStringList();
  }

  void aDamagedSettingsFileStillLetsTheProgramStart()
  {
    QFETCH(QString, kind);
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, read);
    const QString settings = m_work + "/Tavix.ini";
    // Keys that are not ours, which every run must leave as they stand: one in UTF-8, two as Qt
    // escapes them, and a section of another program's with its blank line.
    const QByteArrayList foreign{"Caf\xc3\xa9=1\n", "k%E9=2\n", "k%41=3\n", "[Other]\nMain_x=5\n\n"};
    const bool withForeign = kind == QLatin1String("file") && !contents.isEmpty();
    if (withForeign)
      contents += "\n[General]\n" + foreign.join();
    if (kind == QLatin1String("directory"))
      QVERIFY(QDir().mkpath(settings));
    else
      QVERIFY(!writeFile("Tavix.ini", contents).isEmpty());
    std::optional<PermissionsHonoured> honoured;
    if (kind == QLatin1String("unreadable")) {
      QVERIFY(QFile::setPermissions(settings, QFile::WriteOwner));
      honoured.emplace();
    }

    QVERIFY(startWithKeptView(settings));
    const UserSettingsRecord defaults;
    const QStringList differing = differingSettings(UserSettings, defaults);
    QVERIFY2(differing == read, qPrintable("read: " + differing.join(' ')));
    QVERIFY(UserSettings.swpTool.cx < 10000 && UserSettings.swpTool.cy < 10000);
    QVERIFY(m_boxes.isEmpty());
    QString problem = keptViewProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The exit writes what it can; what stands in the file's place stays.
    QTest::keyClick(m_window.get(), Qt::Key_F3);
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(m_boxes.isEmpty());
    honoured.reset();
    if (kind == QLatin1String("directory")) {
      QVERIFY(QFileInfo(settings).isDir());
    } else if (kind == QLatin1String("unreadable")) {
      QVERIFY(QFile::setPermissions(settings, QFile::ReadOwner | QFile::WriteOwner));
      QFile file(settings);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), contents);
    } else {
      // The damaged keys the exit writes are whole again.
      IniSettingsStore after(settings);
      QCOMPARE(after.readData("Main_x").value_or(std::vector<uint8_t>{}).size(), size_t{4});
      QCOMPARE(after.readData("ToolButtons").value_or(std::vector<uint8_t>{}).size(), sizeof(ToolButtonTable));
      QFile file(settings);
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray written = file.readAll();
      file.close();
      for (const QByteArray& lines : foreign)
        QVERIFY2(!withForeign || written.contains(lines), lines.constData());
      // Nothing grows from run to run: the next start and F3 leave the very same bytes.
      stopMainWindow();
      QVERIFY(startWithKeptView(settings));
      QTest::keyClick(m_window.get(), Qt::Key_F3);
      QTRY_VERIFY(!m_window->isVisible());
      stopMainWindow();
      QVERIFY(file.open(QIODevice::ReadOnly));
      // (Bar the tool bar window's place, which that window records anew at each start.)
      const auto withoutToolPlace = [](const QByteArray& text) {
        QByteArrayList lines = text.split('\n');
        lines.removeIf([](const QByteArray& line) { return line.startsWith("swp_Tool="); });
        return lines.join('\n');
      };
      QCOMPARE(withoutToolPlace(file.readAll()), withoutToolPlace(written));
    }
  }

  void settingsThatCannotBeWrittenDoNotHoldUpTheExit_data()
  {
    QTest::addColumn<bool>("diskFull");  // else the folder is read-only
    QTest::newRow("full disk") << true;
    QTest::newRow("read-only folder") << false;
  }

  void settingsThatCannotBeWrittenDoNotHoldUpTheExit()
  {
    QFETCH(bool, diskFull);
    const QString folder = m_work + "/config";
    const QString settings = folder + "/Tavix.ini";
    // This first run has no settings file yet; its exit writes a good one, which serves as the
    // reference for the second run.
    QVERIFY(start(settings, {}));
    QTest::keyClick(m_window.get(), Qt::Key_F3);
    QTRY_VERIFY(!m_window->isVisible());
    stopMainWindow();
    QFile file(settings);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QVERIFY(startWithKeptView(settings));
    UserSettings.toolBarSize = 50;  // a change the exit would store
    {
      std::optional<DiskFullAfter> full;
      std::optional<PermissionsHonoured> honoured;
      if (diskFull) {
        // Half the old size as the limit lets writing begin and then fail part of the way through.
        // Writing straight over the old file would leave it cut short, which the comparison below
        // would catch.
        full.emplace(static_cast<uint64_t>(before.size()) / 2);
      } else {
        // Without write permission on the folder no file can be created, renamed or removed in it,
        // even though Tavix.ini itself remains writable.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        honoured.emplace();
      }
      QTest::keyClick(m_window.get(), Qt::Key_F3);
      QTRY_VERIFY(!m_window->isVisible());
    }
    // Both faults ended with the block above. The folder becomes writable again here so that the
    // temporary directory can be cleared away later.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Not told: the settings of this run are lost, the old ones are whole for the next.
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Hidden entries are included, so a temporary or lock file left behind by the failed write
    // would show.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Tavix.ini"});
  }

  void anIncludeVariableWithBadEntries_data()
  {
    QTest::addColumn<QString>("include");  // {inc}: the folder with found.h; {file}: a file
    QTest::addColumn<int>("record");       // 1: #include "found.h"; 2: #include "absent.h"
    QTest::addColumn<bool>("found");
    QTest::newRow("missing folders first") << "/no/such/folder:/nor/this:{inc}" << 1 << true;
    QTest::newRow("empty entries") << "::{inc}::" << 1 << true;
    QTest::newRow("semicolons and empty entries") << ";;{inc};" << 1 << true;
    QTest::newRow("a file in place of a folder") << "{file}:{inc}" << 1 << true;
    QTest::newRow("a folder named like the file") << "{decoy}:{inc}" << 1 << true;
    // Relative to the current folder "elsewhere", which lies beside "inc", this leads to the right
    // place only if it is resolved from there.
    QTest::newRow("a relative folder with a slash") << "../inc/" << 1 << true;
    QTest::newRow("only missing folders") << "/no/such/folder:/nor/this" << 1 << false;
    QTest::newRow("only separators") << ":;::" << 1 << false;
    QTest::newRow("empty") << "" << 1 << false;
    QTest::newRow("a file that is nowhere") << "{inc}" << 2 << false;
  }

  void anIncludeVariableWithBadEntries()
  {
    QFETCH(QString, include);
    QFETCH(int, record);
    QFETCH(bool, found);
    m_keptText = "#include \"found.h\"\r\n#include \"absent.h\"\r\n";
    // The source lies in "src" and the current folder will be "elsewhere", neither of which holds
    // found.h, so it can be found through INCLUDE alone.
    m_kept = writeFile("src/main.c", m_keptText);
    const QString header = writeFile("inc/found.h", "int found;\r\n");
    // A folder that bears the header's name: a search that only asks whether the path exists would
    // stop here instead of going on to the real file.
    QVERIFY(QDir().mkpath(m_work + "/decoy/found.h"));
    const QString plain = writeFile("plain.txt", "x\r\n");
    QVERIFY(QDir().mkpath(m_work + "/elsewhere"));
    QVERIFY(QDir::setCurrent(m_work + "/elsewhere"));
    include.replace("{inc}", m_work + "/inc").replace("{file}", plain).replace("{decoy}", m_work + "/decoy");
    // Set before the program starts, so it is in place whenever the variable is read.
    qputenv("INCLUDE", QFile::encodeName(include));

    QVERIFY(startWithKeptView());
    m_window->runCommand(404);
    QCOMPARE(UserSettings.include, int16_t{1});
    const int slot = keptSlot();
    QWidget* text = view(slot)->viewport();
    // Waits until the view is more than 42 pixels high, so that the clicks on the first two
    // records land inside it.
    QTRY_VERIFY(text->height() > 3 * 14);
    QTest::mouseClick(text, Qt::LeftButton, {}, cell(4, record));
    QTest::mouseDClick(text, Qt::LeftButton, {}, cell(4, record));
    QTest::mouseRelease(text, Qt::LeftButton, {}, cell(4, record));
    const QString name = record == 1 ? QStringLiteral("found.h") : QStringLiteral("absent.h");
    if (found) {
      QTRY_COMPARE(viewCount(), 2);
      QVERIFY(m_boxes.isEmpty());
      int opened = -1;
      for (int i = 0; i < ViewSlotCount; ++i)
        if (ViewSlots[i].inUse() && i != keptSlot())
          opened = i;
      QVERIFY(opened >= 0);
      // Compares the files and not their spelling, since the relative row may open the header by a
      // path containing "..".
      QVERIFY(QFileInfo(QString::fromStdString(std::string(ViewSlots[opened].fileName()))) == QFileInfo(header));
      QCOMPARE(joinedRecords(opened), QByteArray("int found;|"));
    } else {
      // The box names the file as the include line writes it, not one of the folders searched.
      QTRY_COMPARE(m_boxes, QStringList{QStringLiteral("error|%1|%2").arg(CannotAllocate, name)});
      QCOMPARE(viewCount(), 1);
    }
    const QString problem = keptViewProblem();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }
};

QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
