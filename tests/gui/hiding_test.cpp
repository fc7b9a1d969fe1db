// Hiding and comment suppression on an open view, from real key and mouse events: what the
// window then shows and where a click lands.

#include <QScrollBar>
#include <QtTest>

#include "dialog_fixture.h"

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "language/isolated_label.h"

class HidingTest : public QObject, public DialogFixture {
  Q_OBJECT

  // Writes `lines` to a file of the test's own folder and opens it; returns its slot.
  int open(const QString& name, const QStringList& lines, int language)
  {
    return openWritten(name, (lines.join("\n") + "\n").toLatin1(), language);
  }

  // Whether a pixel of the colour-table entry shows in the middle of window row `row`.
  bool rowShows(int slot, int row, int colour)
  {
    const QImage image = text(slot)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = 0xFF000000u | colourRgb(colour);
    for (int y = (row - 1) * 14 + 5; y < (row - 1) * 14 + 12; ++y)
      for (int x = 0; x < std::min(image.width(), 300); ++x)
        if (image.pixel(x, y) == wanted)
          return true;
    return false;
  }

  // The record a click on row `row` puts the cursor on.
  int recordClickedOn(int slot, int row)
  {
    QTest::mouseClick(text(slot), Qt::LeftButton, {}, cell(2, row));
    return ViewSlots[slot].markRecord;
  }

private slots:
  void init()
  {
    resetIsolatedLabel();
    QVERIFY(startMainWindow());
  }

  void cleanup() { stopMainWindow(); }

  void ctrlHHidesTheDraggedOverRecordsAndBringsThemBack()
  {
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
      lines << QString("int v%1;").arg(i);
    const int s = open("hide.c", lines, 5);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTRY_VERIFY(text(s)->height() > 10 * 14);

    // Highlight from record 3 to record 6 with the mouse.
    QTest::mousePress(text(s), Qt::LeftButton, {}, cell(1, 3));
    QTest::mouseMove(text(s), cell(2, 5));
    QTest::mouseMove(text(s), cell(2, 6));
    QTest::mouseRelease(text(s), Qt::LeftButton, {}, cell(2, 6));
    QCOMPARE(slot.markRecord, 3);
    QCOMPARE(slot.markEndRecord, 6);
    QVERIFY(!rowShows(s, 3, UserSettings.highColour));

    QTest::keyClick(view(s), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(slot.has(RecordsHidden));
    QCOMPARE(slot.hiddenFrom, 2);
    QCOMPARE(slot.hiddenTo, 4);
    QCOMPARE(slot.markRecord, -1);
    // Records 3 to 5 stand behind the marker on row 3; record 6 follows it.
    QTRY_VERIFY(rowShows(s, 3, UserSettings.highColour));
    QCOMPARE(recordClickedOn(s, 4), 6);
    QCOMPARE(recordClickedOn(s, 3), 3);

    QTest::keyClick(view(s), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(!slot.has(RecordsHidden));
    QTRY_VERIFY(!rowShows(s, 3, UserSettings.highColour));
    QCOMPARE(recordClickedOn(s, 4), 4);
  }

  // The texts of a view's records, in order, hidden ones too.
  QStringList recordTexts(int slot)
  {
    QStringList out;
    for (int32_t i = 0; i < ViewSlots[slot].recordCount; ++i) {
      const auto at = LocateRecord(ViewSlots[slot], i);
      out << QString::fromLatin1(at->record().text(), at->record().length());
    }
    return out;
  }

  void keysOnTheMarkerChangeNothingAndTheMarkerKeepsItsRecords()
  {
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
      lines << QString("int v%1;").arg(i);
    const int s = open("marker.c", lines, 5);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTRY_VERIFY(text(s)->height() > 10 * 14);
    QTest::mousePress(text(s), Qt::LeftButton, {}, cell(1, 3));
    QTest::mouseMove(text(s), cell(2, 6));
    QTest::mouseRelease(text(s), Qt::LeftButton, {}, cell(2, 6));
    QTest::keyClick(view(s), Qt::Key_H, Qt::ControlModifier);
    QVERIFY(slot.has(RecordsHidden));
    // The keys act only on a cursor in the rows the last paint showed.
    QTRY_VERIFY(slot.bottomRecord >= 10);

    // A click on the marker, then every key that would change the record behind it.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(2, 3));
    QCOMPARE(slot.markRecord, 3);
    QTest::keyClicks(view(s), "xy ");
    QTest::keyClick(view(s), Qt::Key_Delete);
    QTest::keyClick(view(s), Qt::Key_Return);
    QTest::keyClick(view(s), Qt::Key_E, Qt::ControlModifier);
    QTest::mouseClick(text(s), Qt::LeftButton, Qt::ControlModifier, cell(2, 3));
    QCOMPARE(recordTexts(s), lines);
    QVERIFY(!slot.has(Modified));
    QVERIFY(shownTopLevel("1200") == nullptr);

    // Enter on the record above: the marker still stands for v3 to v5, and v6 follows it.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(4, 2));
    QTest::keyClick(view(s), Qt::Key_Return);
    QVERIFY(slot.has(Modified));
    QCOMPARE(recordTexts(s).mid(slot.hiddenFrom, slot.hiddenTo - slot.hiddenFrom + 1),
             (QStringList{"int v3;", "int v4;", "int v5;"}));
    QCOMPARE(recordClickedOn(s, 4), 4);
    QCOMPARE(recordClickedOn(s, 5), 7);

    // A Delete of an area across the marker shows what it would take, and only the next takes it.
    QTest::mousePress(text(s), Qt::LeftButton, {}, cell(1, 3));
    QTest::mouseMove(text(s), cell(1, 5));
    QTest::mouseRelease(text(s), Qt::LeftButton, {}, cell(1, 5));
    const QStringList before = recordTexts(s);
    QTest::keyClick(view(s), Qt::Key_Delete);
    QVERIFY(!slot.has(RecordsHidden));
    QCOMPARE(recordTexts(s), before);
    QTest::keyClick(view(s), Qt::Key_Delete);
    QCOMPARE(recordTexts(s).size(), before.size() - 4);
  }

  void ctrlCSuppressesCommentRecordsOrIsRefused()
  {
    const int s = open("notes.c", {"int a;", "/* one", "   two */", "// three", "", "int b;", "int c;"}, 5);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTRY_VERIFY(text(s)->height() > 10 * 14);
    // Row 3 shows the comment's second record before, and "int b;" once the comments are folded
    // into the marker on row 2: a paint that did not follow Ctrl+c would leave it in comment colour.
    QTRY_VERIFY(rowShows(s, 3, UserSettings.cmmtColour));
    QTest::keyClick(view(s), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(slot.has(CommentsSuppressed));
    QTRY_VERIFY(rowShows(s, 2, UserSettings.cmmtColour));
    QTRY_VERIFY(!rowShows(s, 3, UserSettings.cmmtColour));
    QCOMPARE(recordClickedOn(s, 3), 6);
    QCOMPARE(recordClickedOn(s, 4), 7);
    QTest::keyClick(view(s), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!slot.has(CommentsSuppressed));
    QCOMPARE(recordClickedOn(s, 3), 3);
    QVERIFY(m_boxes.isEmpty());

    const int plain = open("notes.txt", {"# one", "two"}, 0);
    QVERIFY(plain >= 0);
    QTest::keyClick(view(plain), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!ViewSlots[plain].has(CommentsSuppressed));
    QCOMPARE(m_boxes, QStringList{"info|Comment suppression not supported for this language.|Tavix"});
  }

  // Page Down and Page Up, from the keyboard and from the scroll bar, move by the rows the window
  // shows: a run of 5000 suppressed comment records is one row, so the screen moves on past it.
  void pageKeysMoveByTheRowsShown()
  {
    QStringList lines{"int a1;", "int a2;", "int a3;", "int a4;", "int a5;", "/* start"};
    for (int i = 0; i < 4999; ++i)
      lines << " * note";
    lines.last() = " * end */";
    for (int i = 5006; i <= 5100; ++i)
      lines << QStringLiteral("int b%1;").arg(i);
    const int s = open("long.c", lines, 5);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTRY_VERIFY(text(s)->height() > 10 * 14);
    const int rows = text(s)->height() / 14;
    QTest::keyClick(view(s), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(slot.has(CommentsSuppressed));
    // Rows: records 1 to 5, the marker, then record 5006 on: the last row becomes the first.
    const int pageDown = 5006 + rows - 7;
    QTest::keyClick(view(s), Qt::Key_PageDown);
    QCOMPARE(slot.topRecord, pageDown);
    QTRY_VERIFY(!rowShows(s, 1, UserSettings.cmmtColour));
    QCOMPARE(recordClickedOn(s, 1), pageDown);
    QTest::keyClick(view(s), Qt::Key_PageUp);
    QCOMPARE(slot.topRecord, 1);
    QTRY_VERIFY(rowShows(s, 6, UserSettings.cmmtColour));
    QVERIFY(slot.has(CommentsSuppressed));

    // A click on the scroll bar's groove below its slider pages down the same way.
    QScrollBar* bar = view(s)->verticalScrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() * 3 / 4));
    QCOMPARE(slot.topRecord, pageDown);
    QTRY_COMPARE(bar->value(), pageDown);
  }
};

QTEST_MAIN(HidingTest)
#include "hiding_test.moc"
