// Running out of memory in a long piece of work: with the address space limited, Ctrl+x and
// Ctrl+s on a large document tell the user, show no list, leave the document as it was, and the
// program goes on (the same keys work once the memory is there again).

#include <QApplication>
#include <QtTest>

#include <fstream>
#include <string>
#include <sys/resource.h>

#include "dialog_fixture.h"

#include "document/view_slot.h"
#include "language/isolated_label.h"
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
  return QByteArray(record.text, record.length);
}

} // namespace

class OutOfMemoryTest : public QObject, public DialogFixture {
  Q_OBJECT

private slots:
  void init() { QVERIFY(startMainWindow()); }
  void cleanup()
  {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "850" || widget->objectName() == "950")
        widget->close();
    stopMainWindow();
  }

  void aLongListThatRunsOutOfMemoryIsReportedAndChangesNothing()
  {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's shadow memory takes the address space a limit would leave");
#endif
    // A million functions, each record a reference to `int`: lists of tens of megabytes.
    constexpr int Records = 1000000;
    QByteArray bytes;
    for (int i = 0; i < Records; ++i)
      bytes += "int f" + QByteArray::number(i) + "(void) { return f" + QByteArray::number(i) + "(); }\n";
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
        const AddressSpaceLimit tight(1 << 20);
        QTest::keyClick(view(s), c.key, Qt::ControlModifier);
      }
      QCOMPARE(m_boxes, QStringList{"error|Not enough memory for this command. The file is as it was.|Tavix"});
      QApplication::processEvents();
      QVERIFY2(shownTopLevel(c.dialog) == nullptr, c.name);
      QCOMPARE(slot.recordCount, Records);
      QCOMPARE(recordText(slot, 0), QByteArray("int f0(void) { return f0(); }"));
      QCOMPARE(recordText(slot, Records - 1), QByteArray("int f999999(void) { return f999999(); }"));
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
};

QTEST_MAIN(OutOfMemoryTest)
#include "out_of_memory_test.moc"
