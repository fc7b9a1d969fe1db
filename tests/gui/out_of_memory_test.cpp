// Running out of memory in a long piece of work: with the address space limited, the commands
// that allocate in proportion to the file tell the user, leave the document and its file as they
// were, and the program goes on (the same command works once the memory is there again). The
// program's own application class delivers the events, as it does in the program.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <fstream>
#include <malloc.h>
#include <functional>
#include <string>
#include <sys/resource.h>

#include "dialog_fixture.h"

#include "app/qt/tavix_application.h"
#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/locate_history.h"
#include "language/locate_string.h"
#include "language/record_parts.h"
#include "view/backout_store.h"
#include "view/qt/source_view_widget.h"

namespace {

// Bytes of address space this process holds now.
rlim_t addressSpaceInUse()
{
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmSize:") {
      rlim_t kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  return 0;
}

// While it lives, this process may take only `room` more bytes of address space.
class AddressSpaceLimit {
public:
  explicit AddressSpaceLimit(rlim_t room)
  {
    ::getrlimit(RLIMIT_AS, &m_saved);
    rlimit limit = m_saved;
    limit.rlim_cur = addressSpaceInUse() + room;
    ::setrlimit(RLIMIT_AS, &limit);
  }
  ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_saved); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
  rlimit m_saved{};
};

QByteArray recordText(const ViewSlot& slot, int index)
{
  const SourceRecord& record = LocateRecord(slot, index)->record();
  return QByteArray(record.text(), record.length());
}

// Every record of the view, its bytes and its line end, as one digest.
QByteArray recordsDigest(const ViewSlot& slot)
{
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (int i = 0; i < slot.recordCount; ++i) {
    const SourceRecord& record = LocateRecord(slot, i)->record();
    hash.addData(QByteArrayView(record.text(), record.length()));
    const char lineEnd = static_cast<char>(record.lineEnd());
    hash.addData(QByteArrayView(&lineEnd, 1));
  }
  return QByteArray::number(slot.recordCount) + ':' + hash.result().toHex();
}

QByteArray fileDigest(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(&file);
  return hash.result().toHex();
}

void click(QWidget* dialog, const char* id)
{
  auto* button = dialog != nullptr ? dialog->findChild<QPushButton*>(QString::fromLatin1(id)) : nullptr;
  QVERIFY2(button != nullptr, id);
  QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class OutOfMemoryTest : public QObject, public DialogFixture {
  Q_OBJECT

private slots:
  void init() { QVERIFY(startMainWindow()); }
  void cleanup()
  {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "850" || widget->objectName() == "950" || widget->objectName() == "301" ||
          widget->objectName() == "1200" || widget->objectName() == "1250")
        widget->close();
    stopMainWindow();
  }

  void aLongListThatRunsOutOfMemoryIsReportedAndChangesNothing()
  {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's shadow memory takes the address space a limit would leave");
#endif
    // A million functions, each record a reference to `int` and longer than the 80 characters a
    // cross-reference item shows: lists of more room than a thread's heap keeps in reserve.
    constexpr int Records = 1000000;
    const QByteArray comment = " /* " + QByteArray(50, '-') + " */";
    QByteArray bytes;
    for (int i = 0; i < Records; ++i)
      bytes += "int f" + QByteArray::number(i) + "(void) { return f" + QByteArray::number(i) + "(); }" + comment + "\n";
    const int s = openWritten("big.c", bytes, 5);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QCOMPARE(slot.recordCount, Records);
    QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, {}, cell(2, 1));
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("int"));

    const struct {
      const char* name;
      Qt::Key key;
      const char* dialog;
    } cases[] = {
        {"the cross-reference", Qt::Key_X, "950"},
        {"the structure", Qt::Key_S, "850"},
    };
    for (const auto& c : cases) {
      m_boxes.clear();
      {
        // On one thread: helper threads' heaps keep the address space earlier walks reserved
        // for them, which a list of tens of megabytes may fit in however tight the limit.
        setRecordPartSizing(0, 1);
        const AddressSpaceLimit tight(1 << 20);
        QTest::keyClick(view(s), c.key, Qt::ControlModifier);
      }
      setRecordPartSizing(0, 0);
      QCOMPARE(m_boxes, QStringList{"error|Not enough memory for this command. The file is as it was.|Tavix"});
      QApplication::processEvents();
      QVERIFY2(shownTopLevel(c.dialog) == nullptr, c.name);
      QCOMPARE(slot.recordCount, Records);
      QCOMPARE(recordText(slot, 0), "int f0(void) { return f0(); }" + comment);
      QCOMPARE(recordText(slot, Records - 1), "int f999999(void) { return f999999(); }" + comment);
      QVERIFY(!slot.has(Modified));
      QVERIFY(slot.structureList == nullptr);

      // With the memory there the same key lists it all.
      m_boxes.clear();
      QTest::keyClick(view(s), c.key, Qt::ControlModifier);
      QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join(';')));
      QWidget* dialog = shownTopLevel(c.dialog);
      QVERIFY2(dialog != nullptr, c.name);
      dialog->close();
      DiscardStructureList(slot);
    }
  }

  void anEditOrSaveThatRunsOutOfMemoryIsReportedAndChangesNothing()
  {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's shadow memory takes the address space a limit would leave");
#endif
    // A long first line for Replace to carry past the record length, then a million short ones:
    // a deletion, a paste or a backout of them all needs tens of megabytes, and one more record
    // needs room for a million more bytes of the view's record classes.
    constexpr int Records = 1000000;
    QByteArray bytes = "/* " + QByteArray(240, 'x') + " zz */\n";
    for (int i = 1; i < Records; ++i)
      bytes += "int f" + QByteArray::number(i) + "(void) { return f" + QByteArray::number(i) + "(); }\n";
    QByteArray pasted;
    for (int i = 0; i < 1000000; ++i)
      pasted += "pasted line " + QByteArray::number(i) + "\n";
    const QString path = m_dir.filePath("big.c");
    const QString noMemory = "error|Not enough memory for this command. The file is as it was.|Tavix";

    // Marks the whole document from its first character on, as a drag to its end would.
    const auto markAll = [this](int s) {
      QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, {}, cell(1, 1));
      ViewSlot& slot = ViewSlots[s];
      slot.markEndRecord = slot.recordCount;
      slot.markEndColumn = 5;
      slot.set(AreaMarked, true);
    };
    const auto dialog = [](const char* id) { return shownTopLevel(id); };
    const struct {
      const char* name;
      std::function<void(int)> prepare;  // with the memory there
      std::function<void(int)> command;  // what the user does, run twice
      QString message;
      bool saves;
      bool completes = false;  // needs no memory in proportion to the file, so it is done
    } cases[] = {
        {"delete of a large area", markAll, [this](int s) { QTest::keyClick(view(s), Qt::Key_Delete); }, noMemory, false},
        {"cut of a large area", markAll,
         [this](int s) { QTest::keyClick(view(s), Qt::Key_Delete, Qt::ShiftModifier); }, noMemory, false},
        {"paste of a large clipboard",
         [&](int s) {
           QApplication::clipboard()->setText(QString::fromLatin1(pasted));
           QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, {}, cell(3, 2));
         },
         [this](int s) { QTest::keyClick(view(s), Qt::Key_Insert, Qt::ShiftModifier); }, noMemory, false},
        // The deletion leaves the index its room and the store is the text: a backout needs no
        // more memory, and completes.
        {"backout of a large deletion",
         [&](int s) {
           markAll(s);
           QTest::keyClick(view(s), Qt::Key_Delete);
           QCOMPARE(ViewSlots[s].recordCount, 1);
         },
         [this](int s) { QTest::keyClick(view(s), Qt::Key_B, Qt::ControlModifier); }, QString(), false, true},
        // The one record more that a replacement makes finds its room in the record classes kept
        // for the view: it completes, and the search after it finds no more.
        {"replace past the record length",
         [&](int s) {
           QTest::keyClick(view(s), Qt::Key_F6);
           QWidget* command = dialog("301");
           QVERIFY(command != nullptr);
           QTest::keyClicks(control<QComboBox>(command, "302")->lineEdit(), "zz");
           click(command, "303");
           QCOMPARE(ViewSlots[s].topRecord, 1);
           QTest::keyClicks(control<QLineEdit>(command, "311"), QString(31, 'R'));
         },
         [&](int) { click(dialog("301"), "310"); }, "info|Can not find string.|Tavix locate error !", false, true},
        // So does the one more record of an Edit Line Modify.
        {"Edit Line Modify of two lines",
         [&](int s) {
           QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, {}, cell(3, 2));
           QTest::keyClick(view(s), Qt::Key_E, Qt::ControlModifier);
           QWidget* edit = dialog("1200");
           QVERIFY(edit != nullptr);
           control<QPlainTextEdit>(edit, "1204")->setPlainText("one\ntwo");
         },
         [&](int) { click(dialog("1200"), "1201"); }, QString(), false, true},
        // The save buffer is at most a megabyte and a few records, had before the file is made.
        {"save of an edited document",
         [&](int s) {
           QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, {}, cell(1, 2));
           QTest::keyClick(view(s), Qt::Key_Q);
           QTest::keyClick(view(s), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
           QVERIFY(dialog("1250") != nullptr);
         },
         [&](int s) {
           if (dialog("1250") == nullptr)
             QTest::keyClick(view(s), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
           click(dialog("1250"), "1253");
         },
         QString(), true, true},
    };
    // The command did its work: the file written, or the records changed and marked.
    const auto worked = [&](const auto& c, const ViewSlot& slot, const QByteArray& records, const QByteArray& disk) {
      if (c.saves)
        return fileDigest(path) != disk && !slot.has(Modified);
      return recordsDigest(slot) != records && slot.has(Modified);
    };
    // The user leaves the dialogs with Escape and closes the view with Ctrl+w, without saving, as
    // CONTINUE at its prompt answers.
    const auto leave = [&](int s) {
      for (const char* id : {"301", "1200", "1250"})
        if (QWidget* open = dialog(id))
          QTest::keyClick(open, Qt::Key_Escape);
      QTest::keyClick(view(s), Qt::Key_W, Qt::ControlModifier);
      QApplication::processEvents();
    };
    for (const auto& c : cases) {
      resetLocateString();
      resetLocateHistory();
      const int s = openWritten("big.c", bytes, 5);
      QVERIFY2(s >= 0, c.name);
      ViewSlot& slot = ViewSlots[s];
      QCOMPARE(slot.recordCount, Records);
      view(s)->viewport()->repaint();
      c.prepare(s);
      QApplication::processEvents();
      const QByteArray records = recordsDigest(slot);
      const bool modified = slot.has(Modified);
      const QByteArray disk = fileDigest(path);
      const int backoutFrom = BackoutStore.firstIndex;

      m_boxes.clear();
      {
        const AddressSpaceLimit tight(1 << 20);
        c.command(s);
      }
      if (c.completes) {
        QVERIFY2(m_boxes == (c.message.isEmpty() ? QStringList{} : QStringList{c.message}),
                 qPrintable(QString(c.name) + ": " + m_boxes.join(';')));
        QVERIFY2(worked(c, slot, records, disk), c.name);
        leave(s);
        QVERIFY2(!slot.inUse(), c.name);
        continue;
      }
      QVERIFY2(m_boxes == QStringList{c.message}, qPrintable(QString(c.name) + ": " + m_boxes.join(';')));
      QVERIFY2(recordsDigest(slot) == records, c.name);
      QVERIFY2(slot.has(Modified) == modified, c.name);
      QVERIFY2(fileDigest(path) == disk, c.name);
      // What a backout would put back is still the last deletion that was made.
      QVERIFY2(BackoutStore.firstIndex == backoutFrom, c.name);

      // With the memory there the same command does its work.
      m_boxes.clear();
      c.command(s);
      QApplication::processEvents();
      QVERIFY2(m_boxes.isEmpty(), qPrintable(QString(c.name) + ": " + m_boxes.join(';')));
      QVERIFY2(worked(c, slot, records, disk), c.name);
      leave(s);
      QVERIFY2(!slot.inUse(), c.name);
    }
  }
};

int main(int argc, char** argv)
{
  // Large blocks are mapped on their own and given back when freed, whatever came before, so that
  // none is had from memory an earlier case freed: under the limit every large one fails.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  TavixApplication application(argc, argv);
  QTEST_DISABLE_KEYPAD_NAVIGATION
  OutOfMemoryTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}
#include "out_of_memory_test.moc"
