// Double clicks that navigate, offscreen with real mouse events: a label opens its definition in
// an expand view, an include statement opens the file it names, and a label defined in an
// included file opens an include window. The files are the include fixtures.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>
#include <cstdlib>

#include "main_window_fixture.h"

#include "app/qt/main_window.h"
#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "settings/user_settings.h"
#include "view/qt/source_view_widget.h"

namespace {
const QString Data = QStringLiteral(TAVIX_TEST_DATA "/include");
}

class NavigationTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  int open(const QString& path)
  {
    m_window->openFile(path, 5);
    const auto slot = slotOfClient(m_window->client()->activeSubWindow()->widget());
    return slot ? *slot : -1;
  }
  QWidget* text(int slot) { return static_cast<SourceViewWidget*>(ViewSlots[slot].client)->viewport(); }
  // Middle of display column `column` on window row `row` (both from 1), Qt coordinates.
  QPoint cell(int column, int row) { return QPoint(6 + (column - 1) * 8 + 4, (row - 1) * 14 + 7); }
  int slotsInUse() const
  {
    int n = 0;
    for (const ViewSlot& slot : ViewSlots)
      n += slot.inUse() ? 1 : 0;
    return n;
  }
  // The view that has come to the front.
  const ViewSlot* front()
  {
    const auto slot = slotOfClient(m_window->client()->activeSubWindow()->widget());
    return slot ? &ViewSlots[*slot] : nullptr;
  }
  QString title(const ViewSlot& slot) { return static_cast<QWidget*>(slot.frame)->windowTitle(); }
  // What the window system sends for a double click: a click, then the double click and its
  // release.
  void doubleClick(int slot, QPoint at)
  {
    QTest::mouseClick(text(slot), Qt::LeftButton, {}, at);
    QTest::mouseDClick(text(slot), Qt::LeftButton, {}, at);
    QTest::mouseRelease(text(slot), Qt::LeftButton, {}, at);
  }

private slots:
  void init()
  {
    resetIsolatedLabel();
    ::setenv("INCLUDE", TAVIX_TEST_DATA "/include/sys", 1);
    QVERIFY(startMainWindow());
  }

  void cleanup()
  {
    stopMainWindow();
    ::unsetenv("INCLUDE");
  }

  void doubleClickOnALabelOpensItsDefinition()
  {
    const int s = open(Data + "/main.c");
    QVERIFY(s >= 0);
    QTRY_VERIFY(text(s)->height() > 8 * 14);
    // Record 7 is "  total = twice(deep_value());"; twice is defined in record 11.
    doubleClick(s, cell(12, 7));
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("twice"));
    QCOMPARE(slotsInUse(), 2);
    const ViewSlot* expand = front();
    QVERIFY(expand != nullptr && expand != &ViewSlots[s]);
    QVERIFY(expand->has(ExpandView));
    QCOMPARE(expand->topRecord, 11);
    QVERIFY(expand->buffer == ViewSlots[s].buffer);
    QCOMPARE(title(*expand), Data + "/main.c, Expand label : twice");
    QVERIFY(m_boxes.isEmpty());

    // A label defined nowhere is told, and opens nothing. With Include off the included files are
    // not looked into.
    doubleClick(s, cell(18, 7));
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("deep_value"));
    QCOMPARE(m_boxes, QStringList{"info|Label not found|Tavix"});
    QCOMPARE(slotsInUse(), 2);
  }

  void doubleClickOnAnIncludeStatementOpensTheFile()
  {
    const int s = open(Data + "/main.c");
    QVERIFY(s >= 0);
    QTRY_VERIFY(text(s)->height() > 8 * 14);
    // With Include off, record 1 is no include statement: its word "include" is a label.
    doubleClick(s, cell(4, 1));
    QCOMPARE(m_boxes, QStringList{"info|Label not found|Tavix"});
    QCOMPARE(slotsInUse(), 1);

    m_boxes.clear();
    m_window->runCommand(404);
    QCOMPARE(UserSettings.include, int16_t{1});
    doubleClick(s, cell(4, 1));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(slotsInUse(), 2);
    const ViewSlot* included = front();
    QVERIFY(included != nullptr && included != &ViewSlots[s]);
    QVERIFY(!included->has(ExpandView));
    QCOMPARE(QString::fromStdString(std::string(included->fileName())), Data + "/level1.h");
    QCOMPARE(included->language, 5);
    QCOMPARE(title(*included), Data + "/level1.h");

    // A label defined two include levels down opens an include window at its definition.
    doubleClick(s, cell(18, 7));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(slotsInUse(), 3);
    const ViewSlot* window = front();
    QVERIFY(window != nullptr && window != included && window != &ViewSlots[s]);
    QCOMPARE(title(*window), QStringLiteral("level2.h, Expand label : deep_value"));
    QCOMPARE(window->topRecord, 3);
  }
};

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
