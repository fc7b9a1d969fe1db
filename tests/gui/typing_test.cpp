// Editing a view with real key events offscreen: typing, Enter, Delete, copy and paste through
// the application's clipboard (every byte there and back, and saved), backout, and held-down
// keys after a Delete.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include "dialog_fixture.h"
#include "main_window_fixture.h"

#include "document/view_slot.h"
#include "view/qt/source_view_widget.h"

class TypingTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  int m_slot = -1;

  SourceViewWidget* view() { return static_cast<SourceViewWidget*>(ViewSlots[m_slot].client); }
  ViewSlot& slot() { return ViewSlots[m_slot]; }

  QStringList records()
  {
    QStringList out;
    for (int32_t i = 0; i < slot().recordCount; ++i) {
      const std::optional<RecordPosition> at = LocateRecord(slot(), i);
      out << QString::fromLatin1(at->record().text(), at->record().length());
    }
    return out;
  }
  // Button 1 on display column `column` of window row `row` puts the cursor there.
  void clickAt(int column, int row)
  {
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(6 + (column - 1) * 8 + 4, (row - 1) * 14 + 7));
    QCOMPARE(slot().markRecord, row);
    QCOMPARE(slot().markColumn, column);
  }
  void openFile(const QByteArray& bytes)
  {
    const QString path = m_dir.filePath("typed.c");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    m_window->openFile(path.toStdString(), 5);
    const auto s = slotOfClient(m_window->client()->activeSubWindow()->widget());
    QVERIFY(s.has_value());
    m_slot = *s;
    view()->setFocus();
    QTRY_VERIFY(view()->viewport()->height() > 6 * 14);
    QTest::qWait(20);  // the first paint sets the bottom record
  }

private slots:
  void init()
  {
    QVERIFY(startMainWindow());
  }
  void cleanup() { stopMainWindow(); }

  void typeEnterAndDelete()
  {
    openFile("abc\r\ndef\r\nghi\r\n");
    clickAt(2, 1);
    QTest::keyClick(view(), Qt::Key_X, Qt::NoModifier);
    QCOMPARE(records(), QStringList({"axbc", "def", "ghi"}));
    QCOMPARE(slot().markColumn, 3);
    QVERIFY(slot().has(Modified));
    QTest::keyClick(view(), Qt::Key_Return);
    QCOMPARE(records(), QStringList({"ax", "bc", "def", "ghi"}));
    QCOMPARE(slot().markRecord, 2);
    QTest::keyClick(view(), Qt::Key_Delete);
    QCOMPARE(records(), QStringList({"ax", "c", "def", "ghi"}));
    QTest::keyClick(view(), Qt::Key_Insert);  // overwrite mode
    QTest::keyClick(view(), Qt::Key_Space);
    QCOMPARE(records(), QStringList({"ax", " ", "def", "ghi"}));
  }

  void copyPasteAndBackOutThroughTheClipboard()
  {
    openFile("abc\r\ndef\r\nghi\r\n");
    clickAt(1, 2);
    QTest::keyClick(view(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("def\r\n"));
    QCOMPARE(records(), QStringList({"abc", "def", "ghi"}));

    // Text from another program, its lines ended by LF alone, with a character of code page 437.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("X\nY\xc3\xa9"));
    clickAt(2, 1);
    QTest::keyClick(view(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(records(), QStringList({"aX", QString::fromLatin1("Y\x82" "bc"), "def", "ghi"}));

    // Shift+Delete cuts the marked area; Ctrl+b puts the records it touched back before it.
    clickAt(2, 3);
    QTest::keyClick(view(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("ef\r\ngh"));
    QCOMPARE(records(), QStringList({"aX", QString::fromLatin1("Y\x82" "bc"), "di"}));
    QTest::keyClick(view(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(records(), QStringList({"aX", QString::fromLatin1("Y\x82" "bc"), "def", "ghi", "di"}));
  }

  // Every byte a record holds goes to the clipboard as a character of its own and comes back as
  // that byte: CR and LF end the lines, the 254 others make one record.
  void everyByteGoesThroughTheClipboardAndBack()
  {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
      if (b != '\r' && b != '\n')
        all += char(b);
    openFile(all + "\r\nx\r\n");
    clickAt(1, 1);
    QTest::keyClick(view(), Qt::Key_Down, Qt::ShiftModifier);  // through column 1 of record 2
    QTest::keyClick(view(), Qt::Key_Insert, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.size(), 254 + 5);
    QCOMPARE(QSet<QChar>(copied.begin(), copied.end()).size(), 256);  // the 'x' is among the 254
    QVERIFY(copied.endsWith("\r\nx\r\n"));

    clickAt(1, 2);
    QTest::keyClick(view(), Qt::Key_Insert, Qt::ShiftModifier);
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* save = shownTopLevel("1250");
    QVERIFY(save != nullptr);
    QTest::mouseClick(save->findChild<QPushButton*>("1253"), Qt::LeftButton);
    QTRY_VERIFY(!slot().has(Modified));
    QFile saved(m_dir.filePath("typed.c"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), all + "\r\n" + all + "\r\nx\r\nx\r\n");
  }

  void heldKeysAfterADeleteWaitForThePaint()
  {
    openFile("abcdef\r\n");
    clickAt(1, 1);
    QTest::keyClick(view(), Qt::Key_Delete);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(view(), &repeat);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q", true);
    QApplication::sendEvent(view(), &typed);
    QCOMPARE(records(), QStringList({"bcdef"}));  // both repeats came before the view painted
    view()->viewport()->repaint();
    QApplication::sendEvent(view(), &repeat);
    QCOMPARE(records(), QStringList({"cdef"}));
  }
};

QTEST_MAIN(TypingTest)
#include "typing_test.moc"
