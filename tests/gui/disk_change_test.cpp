// A file changed or removed on the disk by another program is noticed when the main window is
// activated again: asked about once for an unmodified view, told once for a modified one and for
// a removed file.

#include <QAbstractScrollArea>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QtTest>

#include "main_window_fixture.h"

#include "document/disk_check.h"
#include "document/save_file.h"

class DiskChangeTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  int open(const QString& path)
  {
    m_window->openFile(path, 5);
    return slotOfClient(m_window->client()->activeSubWindow()->widget()).value_or(-1);
  }
  static QByteArray lines(int from, int to)
  {
    QByteArray bytes;
    for (int i = from; i <= to; ++i)
      bytes += "int v" + QByteArray::number(i) + ";\n";
    return bytes;
  }
  static QByteArray record(int slot, int number)
  {
    const SourceRecord& r = LocateRecord(ViewSlots[slot], number - 1)->record();
    return QByteArray(r.text(), r.length());
  }

private slots:
  void init()
  {
    QVERIFY(startMainWindow());
    resetDiskChecks();
  }
  void cleanup() { stopMainWindow(); }

  // Unmodified: Yes loads the new records and keeps the top record; the same change is not asked
  // about again, a further one is; No keeps the old records and asks no more about that change.
  void anUnmodifiedViewAsksOnceToLoadAgain()
  {
    const QString path = writeFile("a.c", lines(1, 40));
    const int slot = open(path);
    QVERIFY(slot >= 0);
    ViewSlots[slot].topRecord = 30;
    QVERIFY(comeBack());
    QVERIFY(m_boxes.isEmpty());

    QTest::qWait(20);  // a modification time of its own
    QVERIFY(!writeFile("a.c", "int w1;\n" + lines(2, 35)).isEmpty());
    m_answers << QMessageBox::Yes;
    QVERIFY(comeBack());
    QCOMPARE(m_boxes, QStringList{"question|" + QString::fromStdString(changedOnDiskQuestion(path.toStdString())) + "|Tavix"});
    QCOMPARE(ViewSlots[slot].recordCount, 35);
    QCOMPARE(record(slot, 1), QByteArray("int w1;"));
    QCOMPARE(ViewSlots[slot].topRecord, 30);
    QVERIFY(!ViewSlots[slot].has(Modified));
    QVERIFY(comeBack());
    QCOMPARE(m_boxes.size(), 1);

    // Shorter still: the top record is the last that is left. No keeps what the view has.
    QTest::qWait(20);
    QVERIFY(!writeFile("a.c", lines(1, 10)).isEmpty());
    m_answers << QMessageBox::No;
    QVERIFY(comeBack());
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(ViewSlots[slot].recordCount, 35);
    QVERIFY(comeBack());
    QCOMPARE(m_boxes.size(), 2);
    QTest::qWait(20);
    QVERIFY(!writeFile("a.c", lines(1, 12)).isEmpty());
    m_answers << QMessageBox::Yes;
    QVERIFY(comeBack());
    QCOMPARE(m_boxes.size(), 3);
    QCOMPARE(ViewSlots[slot].recordCount, 12);
    QCOMPARE(ViewSlots[slot].topRecord, 12);
  }

  // Modified: told once that saving will ask, the edits kept; a removed file is told once. The
  // program's own save is no change.
  void aModifiedViewIsToldAndARemovedFileOnce()
  {
    const QString path = writeFile("m.c", lines(1, 5));
    const QString gone = writeFile("g.c", lines(1, 3));
    const int slot = open(path);
    const int other = open(gone);
    QVERIFY(slot >= 0 && other >= 0);
    QWidget* view = static_cast<QWidget*>(ViewSlots[slot].client);
    m_window->client()->setActiveSubWindow(static_cast<QMdiSubWindow*>(ViewSlots[slot].frame));
    view->setFocus();
    QTest::qWait(50);  // painted, as the user sees it before clicking
    QTest::mouseClick(static_cast<QAbstractScrollArea*>(view)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(14, 7));
    QCOMPARE(ViewSlots[slot].markRecord, 1);
    QTest::keyClick(view, Qt::Key_X);
    QVERIFY(ViewSlots[slot].has(Modified));
    const QByteArray edited = record(slot, ViewSlots[slot].markRecord);

    QTest::qWait(20);
    QVERIFY(!writeFile("m.c", lines(1, 9)).isEmpty());
    QVERIFY(QFile::remove(gone));
    QVERIFY(comeBack());
    QCOMPARE(m_boxes,
             (QStringList{"info|" + QString::fromStdString(changedUnderEditsNotice(path.toStdString())) + "|Tavix",
                          "info|" + QString::fromStdString(removedFromDiskNotice(gone.toStdString())) + "|Tavix"}));
    QCOMPARE(ViewSlots[slot].recordCount, 5);
    QCOMPARE(record(slot, ViewSlots[slot].markRecord), edited);
    QVERIFY(comeBack());
    QCOMPARE(m_boxes.size(), 2);

    // Saving asks, as the notice said; saved, the file is the view's own again.
    m_answers << QMessageBox::Yes;
    QVERIFY(saveView(slot, path.toStdString(), *m_window));
    QVERIFY(comeBack());
    QCOMPARE(m_boxes.size(), 3);
    QVERIFY(m_boxes.last().startsWith("question|"));
  }
};

QTEST_MAIN(DiskChangeTest)
#include "disk_change_test.moc"
