// The modified mark and the menus' keys, offscreen with real keys and clicks: a modified document
// is marked beside its name in the title bar of each of its views and in the Window menu, the
// title the program reads back stays the name, and a save clears every mark; the menu items show
// the keys that run them, and the keys still run them.

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "dialog_fixture.h"

#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "view/qt/view_frame.h"

class ModifiedMarkTest : public QObject, public DialogFixture {
  Q_OBJECT

  ViewFrame* frame(int slot) { return static_cast<ViewFrame*>(ViewSlots[slot].frame); }
  QAction* listed(int slot)
  {
    const QString id = QString::number(ViewSlots[slot].windowMenuId);
    for (QAction* action : m_window->windowMenu()->actions())
      if (action->objectName() == id)
        return action;
    return nullptr;
  }
  // The picture of a frame's title bar.
  QImage titleBar(int slot)
  {
    ViewFrame* f = frame(slot);
    return f->grab(QRect(0, 0, f->width(), f->widget()->geometry().top())).toImage();
  }

private slots:
  void init()
  {
    resetIsolatedLabel();
    QVERIFY(startMainWindow());
  }

  void cleanup() { stopMainWindow(); }

  void aModifiedDocumentIsMarkedInEveryViewUntilSaved()
  {
    const QString path = writeFile("prog.c", "int twice(int x)\n{\n  return twice(x);\n}\n");
    const int s = openInFocusedView(path, 5);
    QVERIFY(s >= 0);
    QTRY_VERIFY(text(s)->height() > 4 * 14);
    QTest::qWait(20);  // the first paint sets the bottom record, which typing needs
    QCOMPARE(frame(s)->titleText(), path);
    QAction* item = listed(s);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), path);
    // An expand view of the same document, opened on "twice" in record 3.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(12, 3));
    QTest::keyClick(view(s), Qt::Key_F11);
    int expand = -1;
    for (int i = 0; i < ViewSlotCount; ++i)
      if (i != s && ViewSlots[i].inUse())
        expand = i;
    QVERIFY(expand >= 0);
    const QString expandTitle = frame(expand)->windowTitle();
    const QImage before = titleBar(s);

    // A letter typed in the first view marks both views' title bars and the Window menu item,
    // beside the name; the titles read back are the names as they were.
    view(s)->setFocus();
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(1, 2));
    QTest::keyClick(view(s), Qt::Key_A);
    QVERIFY(ViewSlots[s].has(Modified));
    QTRY_COMPARE(frame(s)->titleText(), ViewFrame::modifiedMark() + path);
    QCOMPARE(frame(expand)->titleText(), ViewFrame::modifiedMark() + expandTitle);
    QTRY_COMPARE(item->text(), ViewFrame::modifiedMark() + path);
    QCOMPARE(frame(s)->windowTitle(), path);
    QCOMPARE(frame(expand)->windowTitle(), expandTitle);
    // The title bar's pixels show it.
    QTRY_VERIFY(titleBar(s) != before);

    // Saved through the expand view's Ctrl+Shift+s, the document is no longer marked anywhere.
    view(expand)->setFocus();
    QTest::keyClick(view(expand), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* save = shownTopLevel("1250");
    QVERIFY(save != nullptr);
    QTest::mouseClick(save->findChild<QPushButton*>(QStringLiteral("1253")), Qt::LeftButton);
    QVERIFY(!ViewSlots[s].has(Modified));
    QTRY_COMPARE(frame(s)->titleText(), path);
    QCOMPARE(frame(expand)->titleText(), expandTitle);
    QTRY_COMPARE(item->text(), path);
    QTRY_VERIFY(titleBar(s) == before);
    QVERIFY(m_boxes.isEmpty());
  }

  void theMenusShowTheirKeysAndTheKeysStillWork()
  {
    const struct {
      int command;
      QList<QKeySequence> keys;
    } items[] = {
        {100, {QKeySequence(Qt::Key_F4)}},
        {300, {QKeySequence(Qt::Key_F6)}},
        {1000, {QKeySequence(Qt::Key_F2), QKeySequence(Qt::SHIFT | Qt::Key_F2)}},
        {502, {QKeySequence(Qt::Key_F1)}},
    };
    for (const auto& entry : items) {
      QAction* action = m_window->commandAction(entry.command);
      QVERIFY(action != nullptr);
      QCOMPARE(action->shortcuts(), entry.keys);
    }
    // Items of the action bar, which draws no shortcuts, name their key in their tip.
    QCOMPARE(m_window->commandAction(100)->toolTip(), QStringLiteral("Allocate (F4)"));

    // A key on its item runs the item from a view as before: F6 opens the Command dialog.
    const int s = openWritten("prog.txt", "one\ntwo\n", 0);
    QVERIFY(s >= 0);
    QTest::keyClick(view(s), Qt::Key_F6);
    QTRY_VERIFY(shownTopLevel("301") != nullptr);
    QTest::keyClick(view(s), Qt::Key_F4);
    QTRY_VERIFY(shownTopLevel("101") != nullptr);
  }
};

QTEST_MAIN(ModifiedMarkTest)
#include "modified_mark_test.moc"
