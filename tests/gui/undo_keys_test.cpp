// Undo, redo and the Ctrl keys offscreen, as a user presses them: `abc` typed, Ctrl+z and a save
// give the file's own bytes; Ctrl+y brings `abc` back; Ctrl+a, Ctrl+z and Ctrl+v put no letter in
// the file; Ctrl+w closes the view, asking first when it is modified.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "dialog_fixture.h"

#include "document/view_slot.h"
#include "view/qt/source_view_widget.h"

class UndoKeysTest : public QObject, public DialogFixture {
  Q_OBJECT

  QString m_path;
  const QByteArray m_original = QByteArray("one\r\ntwo\nthree\r\n");

  int openDocument()
  {
    m_path = m_dir.filePath("prog.txt");
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
      return -1;
    file.write(m_original);
    file.close();
    const int s = openInFocusedView(m_path.toStdString(), 0);
    QTest::qWait(20);  // the first paint sets the bottom record, which typing needs
    return s;
  }

  // Ctrl+Shift+s and the Save File dialog's Save, as a user saves.
  bool save(int s)
  {
    view(s)->setFocus();
    QTest::keyClick(view(s), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* dialog = shownTopLevel("1250");
    if (dialog == nullptr)
      return false;
    QPointer<QWidget> open = dialog;
    QTest::mouseClick(control<QPushButton>(dialog, "1253"), Qt::LeftButton);
    return QTest::qWaitFor([&] { return open.isNull() || !open->isVisible(); });
  }

  QByteArray fileBytes() const
  {
    QFile file(m_path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

private slots:
  void init() { QVERIFY(startMainWindow()); }
  void cleanup()
  {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "1250")
        widget->close();
    for (ViewSlot& slot : ViewSlots)
      slot.set(Modified, false);
    stopMainWindow();
  }

  void typingUndoneSavesTheOriginalBytesAndRedoBringsItBack()
  {
    const int s = openDocument();
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, {}, cell(1, 2));
    QCOMPARE(slot.markRecord, 2);
    QTest::keyClicks(view(s), "abc");
    QVERIFY(slot.has(Modified));
    QTest::keyClick(view(s), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!slot.has(Modified));
    QVERIFY(save(s));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(fileBytes(), m_original);

    QTest::keyClick(view(s), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(slot.has(Modified));
    QVERIFY(save(s));
    QCOMPARE(fileBytes(), QByteArray("one\r\nabctwo\nthree\r\n"));
    // Ctrl+Shift+z redoes too: undone and done again, the file is as just saved.
    QTest::keyClick(view(s), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view(s), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!slot.has(Modified));
  }

  void ctrlLettersPutNoLetterInTheFile()
  {
    const int s = openDocument();
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, {}, cell(1, 1));
    QApplication::clipboard()->clear();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Z, Qt::Key_V, Qt::Key_Q, Qt::Key_G})
      QTest::keyClick(view(s), key, Qt::ControlModifier);
    QVERIFY(!slot.has(Modified));
    QVERIFY(save(s));
    QCOMPARE(fileBytes(), m_original);

    // Ctrl+v pastes the clipboard as Shift+Insert does.
    QApplication::clipboard()->setText("Z");
    QTest::keyClick(view(s), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(save(s));
    QCOMPARE(fileBytes(), QByteArray("Zone\r\ntwo\nthree\r\n"));
  }

  void ctrlWClosesTheViewAskingFirstWhenModified()
  {
    const int s = openDocument();
    QVERIFY(s >= 0);
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(view(s)->parentWidget());
    QVERIFY(frame != nullptr);
    QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, {}, cell(1, 1));
    QTest::keyClick(view(s), Qt::Key_X);
    QVERIFY(ViewSlots[s].has(Modified));
    const QString prompt = "prompt|" + m_path + "|Tavix";
    // The prompt is answered CANCEL: the view stays.
    m_answers = {PromptCancel};
    QTest::keyClick(view(s), Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(m_boxes, QStringList{prompt});
    QVERIFY(!frame.isNull() && ViewSlots[s].inUse());
    // CONTINUE: it closes with the change thrown away.
    m_answers = {PromptContinue};
    QTest::keyClick(view(s), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(frame.isNull() || !ViewSlots[s].inUse());
    QCOMPARE(m_boxes, (QStringList{prompt, prompt}));
    QCOMPARE(fileBytes(), m_original);
  }
};

QTEST_MAIN(UndoKeysTest)
#include "undo_keys_test.moc"
