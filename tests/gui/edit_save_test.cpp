// Edit Line and Save File offscreen: Ctrl+e and Ctrl+click open Edit Line on the cursor record,
// Modify replaces it with the field's lines, the column boxes follow the pointer and the caret;
// Ctrl+Shift+s saves the view and the file holds the bytes the records make; saving over a file
// another program changed asks first.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "dialog_fixture.h"

#include "document/qt/edit_line_dialog.h"
#include "document/replace_record.h"
#include "document/view_slot.h"
#include "view/qt/source_view_widget.h"
#include "view/qt/view_font.h"

namespace {

QByteArray recordText(const ViewSlot& slot, int index)
{
  const SourceRecord& record = LocateRecord(slot, index)->record();
  return QByteArray(record.text(), record.length());
}

} // namespace

class EditSaveTest : public QObject, public DialogFixture {
  Q_OBJECT

  QString m_path;

  // Writes the bytes untranslated, so a test can mix CR LF and bare LF, and closes the file before
  // the window reads it. Returns the slot of the focused view, or -1 when the file or the view
  // could not be opened; `m_path` stays set for later checks of what is on disk.
  int openDocument(const QByteArray& bytes)
  {
    m_path = m_dir.filePath("prog.txt");
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
      return -1;
    file.write(bytes);
    file.close();
    return openInFocusedView(m_path.toStdString(), 0);
  }

private slots:
  void init() { QVERIFY(startMainWindow()); }
  // Runs after a failed test too, so dialogs that a test left open are closed here. The Modified
  // flags go off before the window is stopped, so no view still counts as changed at that point.
  void cleanup()
  {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "1200" || widget->objectName() == "1250")
        widget->close();
    for (ViewSlot& slot : ViewSlots)
      slot.set(Modified, false);
    stopMainWindow();
  }

  void editLineReplacesTheCursorRecordAndSaveWritesIt()
  {
    const int s = openDocument("one\r\ntwo\nthree\r\n");
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QWidget* text = view(s)->viewport();
    QTest::mouseClick(text, Qt::LeftButton, {}, cell(2, 2));
    QCOMPARE(slot.markRecord, 2);

    QTest::keyClick(view(s), Qt::Key_E, Qt::ControlModifier);
    auto* dialog = qobject_cast<EditLineDialog*>(shownTopLevel("1200"));
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Line"));
    QCOMPARE(control<QLabel>(dialog, "1205")->text().size(), 80);
    auto* entry = control<QPlainTextEdit>(dialog, "1204");
    QCOMPARE(entry->toPlainText(), QStringLiteral("two"));
    ViewFont viewFont;
    QCOMPARE(entry->font(), viewFont.font1());

    // The field's text is selected: typing replaces it; Enter breaks the line.
    QTest::keyClicks(entry, "TWO");
    QCOMPARE(dialog->cursorColumn(), 4);
    QTest::keyClick(entry, Qt::Key_Return);
    QTest::keyClicks(entry, "2b");
    QCOMPARE(dialog->cursorColumn(), 3);
    const int columnWidth = QFontMetrics(entry->font()).horizontalAdvance(QLatin1Char('0'));
    const int left = static_cast<int>(entry->document()->documentMargin());
    const QPoint at(left + 5 * columnWidth + 1, 5);
    QMouseEvent move(QEvent::MouseMove, at, entry->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(entry->viewport(), &move);
    QCOMPARE(dialog->pointerColumn(), 6);

    QPointer<QWidget> open = dialog;
    QTest::mouseClick(control<QPushButton>(dialog, "1201"), Qt::LeftButton);
    QTRY_VERIFY(open.isNull() || !open->isVisible());
    QCOMPARE(slot.recordCount, 4);
    QCOMPARE(recordText(slot, 1), QByteArray("TWO"));
    QCOMPARE(recordText(slot, 2), QByteArray("2b"));
    QCOMPARE(recordText(slot, 3), QByteArray("three"));
    QVERIFY(slot.has(Modified));
    QVERIFY(m_boxes.isEmpty());

    // Ctrl+Shift+s offers the view's file in a dialog titled with the current directory.
    view(s)->setFocus();
    QTest::keyClick(view(s), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* save = shownTopLevel("1250");
    QVERIFY(save != nullptr);
    QCOMPARE(save->windowTitle(), QStringLiteral("Save file in - ") + QDir::toNativeSeparators(QDir::currentPath()));
    QCOMPARE(control<QLineEdit>(save, "1251")->text(), m_path);
    open = save;
    QTest::mouseClick(control<QPushButton>(save, "1253"), Qt::LeftButton);
    QTRY_VERIFY(open.isNull() || !open->isVisible());
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(!slot.has(Modified));
    QFile saved(m_path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Each record keeps its own line end, the edited one too (its last line ends with its LF);
    // the line Modify split off takes the usual CR LF.
    QCOMPARE(saved.readAll(), QByteArray("one\r\nTWO\r\n2b\nthree\r\n"));
  }

  void ctrlClickOpensEditLineOnTheClickedRecordAndUndoCancel()
  {
    const int s = openDocument("alpha\r\nbeta\r\ngamma\r\n");
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(1, 3));
    auto* dialog = qobject_cast<EditLineDialog*>(shownTopLevel("1200"));
    QVERIFY(dialog != nullptr);
    auto* entry = control<QPlainTextEdit>(dialog, "1204");
    QCOMPARE(entry->toPlainText(), QStringLiteral("gamma"));
    QTest::keyClick(entry, Qt::Key_End);
    QTest::keyClicks(entry, "X");
    QCOMPARE(entry->toPlainText(), QStringLiteral("gammaX"));
    QTest::mouseClick(control<QPushButton>(dialog, "1203"), Qt::LeftButton);
    QCOMPARE(entry->toPlainText(), QStringLiteral("gamma"));
    // The field takes at most 16384 characters.
    entry->insertPlainText(QString(20000, QLatin1Char('z')));
    QCOMPARE(entry->toPlainText().size(), 16384);
    entry->selectAll();
    QTest::keyClicks(entry, "gamma");
    QVERIFY(dialog->isVisible());
    QPointer<QWidget> open = dialog;
    QTest::mouseClick(control<QPushButton>(dialog, "1202"), Qt::LeftButton);
    QTRY_VERIFY(open.isNull() || !open->isVisible());
    QVERIFY(!slot.has(Modified));
    QCOMPARE(recordText(slot, 2), QByteArray("gamma"));
  }

  // The field shows each byte as the view does, but a NUL as the symbol for null and a tab as a
  // tab, and Modify gives every byte back.
  void editLineShowsEveryByteAndModifyGivesItBack()
  {
    const int s = openDocument(QByteArray("a\0b\tc\x82\x1a\x01 \r\n", 11));
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, Qt::ControlModifier, cell(1, 1));
    auto* dialog = qobject_cast<EditLineDialog*>(shownTopLevel("1200"));
    QVERIFY(dialog != nullptr);
    auto* entry = control<QPlainTextEdit>(dialog, "1204");
    QCOMPARE(entry->toPlainText(), QStringLiteral("a\u2400b\tc\u00e9\u2192\u263a "));
    QTest::keyClick(entry, Qt::Key_End);
    QTest::keyClicks(entry, "X");
    QTest::mouseClick(control<QPushButton>(dialog, "1201"), Qt::LeftButton);
    QCOMPARE(recordText(slot, 0), QByteArray("a\0b\tc\x82\x1a\x01 X", 10));
    QVERIFY(slot.has(Modified));
  }

  void moreRecordsThanADocumentHoldsAreRefused()
  {
    // 2000 empty lines: the first block holds 4000 / 40 + 1024 = 1124 records and is full. 600
    // lines more than half of it are refused only when the document may not hold them all.
    QByteArray bytes;
    for (int i = 0; i < 2000; ++i)
      bytes += "\r\n";
    const int s = openDocument(bytes);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QCOMPARE(slot.firstBlock->count, slot.firstBlock->capacity);
    QStringList lines;
    for (int i = 0; i < 600; ++i)
      lines << QString::number(i);
    const auto modify = [&] {
      QTest::keyClick(view(s), Qt::Key_E, Qt::ControlModifier);
      QWidget* dialog = shownTopLevel("1200");
      QVERIFY(dialog != nullptr);
      control<QPlainTextEdit>(dialog, "1204")->setPlainText(lines.join('\n'));
      QTest::mouseClick(control<QPushButton>(dialog, "1201"), Qt::LeftButton);
    };
    setReplaceLimits(2500, -1);
    modify();
    setReplaceLimits(-1, -1);
    QCOMPARE(m_boxes, QStringList{"info|Too many records.|Warning"});
    QCOMPARE(slot.recordCount, 2000);
    QVERIFY(!slot.has(Modified));
    QCOMPARE(recordText(slot, 0), QByteArray());
    m_boxes.clear();
    modify();
    QCOMPARE(m_boxes, QStringList{});
    QCOMPARE(slot.recordCount, 2599);
    QCOMPARE(recordText(slot, 599), QByteArray("599"));
    QCOMPARE(recordText(slot, 600), QByteArray());
  }

  void aSaveThatCannotOpenItsFileIsReportedAndKeepsModified()
  {
    const int s = openDocument("keep\r\n");
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    slot.set(Modified, true);
    QTest::keyClick(view(s), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* save = shownTopLevel("1250");
    QVERIFY(save != nullptr);
    control<QLineEdit>(save, "1251")->setText(m_dir.filePath("gone/prog.txt"));
    QTest::mouseClick(control<QPushButton>(save, "1253"), Qt::LeftButton);
    QCOMPARE(m_boxes, QStringList{"error|Can not open File, rc=0002|Open Error"});
    QVERIFY(slot.has(Modified));
    QFile old(m_path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("keep\r\n"));
  }

  // Another program rewrote the file after it was opened: Save asks in a Yes/No question of the
  // main window; No keeps the other program's file and the view modified, Yes saves.
  void savingOverAFileChangedElsewhereAsksFirst()
  {
    const int s = openDocument("mine\r\n");
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    slot.set(Modified, true);
    {
      QFile other(m_path);
      QVERIFY(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
      other.write("theirs\r\n");
      other.close();
      QVERIFY(other.open(QIODevice::ReadWrite));
      QVERIFY(other.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    }
    const QString question = "question|The file " + m_path +
                             " was changed by another program since it was opened. Save over it?|Save";
    for (const int answer : {int(QMessageBox::No), int(QMessageBox::Yes)}) {
      m_boxes.clear();
      m_answers = {answer};
      QTest::keyClick(view(s), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
      QWidget* save = shownTopLevel("1250");
      QVERIFY(save != nullptr);
      QTest::mouseClick(control<QPushButton>(save, "1253"), Qt::LeftButton);
      QCOMPARE(m_boxes, QStringList{question});
      QCOMPARE(slot.has(Modified), answer == QMessageBox::No);
      QFile file(m_path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QCOMPARE(file.readAll(), QByteArray(answer == QMessageBox::No ? "theirs\r\n" : "mine\r\n"));
    }
  }
};

QTEST_MAIN(EditSaveTest)
#include "edit_save_test.moc"
