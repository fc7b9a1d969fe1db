// The Print dialog opened by menu command 750 on an open view, printing to port LPT1 mapped to a
// file of the test's own folder.

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dialog_fixture.h"

#include "tools/qt/print_dialog.h"
#include "tools/qt/print_progress.h"

class PrintTest : public QObject, public DialogFixture {
  Q_OBJECT

  QString m_port;
  int m_slot = -1;

  bool open(const QByteArray& bytes)
  {
    m_slot = openWritten("listing.txt", bytes, 0);
    return m_slot >= 0 && Layout.ActiveView == ViewSlots[m_slot].client;
  }
  PrintDialog* printDialog()
  {
    m_window->runCommand(750);
    // The command returns while the dialog is still up, so it can be looked up here; null means
    // none appeared.
    return m_window->findChild<PrintDialog*>();
  }
  static QLineEdit* field(PrintDialog* d, const char* id) { return d->findChild<QLineEdit*>(id); }
  // Prints from `start` to `end` and gives what reached the port.
  QByteArray print(const QString& start, const QString& end)
  {
    PrintDialog* dialog = printDialog();
    if (dialog == nullptr)
      return "no dialog";
    // Turns null once the dialog is destroyed, so the wait below never touches a dangling pointer.
    QPointer<PrintDialog> alive(dialog);
    field(dialog, "844")->setText(start);
    field(dialog, "845")->setText(end);
    QTest::mouseClick(dialog->findChild<QPushButton*>("842"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return alive.isNull(); }))
      return "still open";
    QFile port(m_port);
    // Like the other fixed replies, this text matches no expected output, so a failed comparison
    // shows which stage broke.
    return port.open(QIODevice::ReadOnly) ? port.readAll() : QByteArray("no port");
  }

private slots:
  void init()
  {
    QVERIFY(startMainWindow());
    m_port = m_dir.filePath("lpt1.out");
    QFile::remove(m_port);
    qputenv("TAVIX_LPT1", m_port.toLocal8Bit());
    // Opening a file for writing does not create its folder, so LPT2 is certain to fail.
    qputenv("TAVIX_LPT2", m_dir.filePath("no-such-folder/lpt2").toLocal8Bit());
  }
  void cleanup() { stopMainWindow(); }

  void printsTheRangeAsStored()
  {
    QVERIFY(open("first\n\tsecond\n\nfourth\r\nlast"));
    PrintDialog* dialog = printDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QSpinBox*>("841")->text(), QStringLiteral("LPT1"));
    QCOMPARE(field(dialog, "844")->text(), QStringLiteral("1"));
    QCOMPARE(field(dialog, "845")->text(), QStringLiteral("*"));
    dialog->close();

    // Line ends are mixed and the last record has none, yet each record must come out ending in CR
    // LF.
    const QByteArray all = "first\r\n\tsecond\r\n\r\nfourth\r\nlast\r\n";
    QCOMPARE(print("1", "*"), all);
    QCOMPARE(print("0", "2"), QByteArray("first\r\n\tsecond\r\n"));
    // An End below Start prints through to the last record: 3 to 2 gives records 3, 4 and 5.
    QCOMPARE(print("3", "2"), QByteArray("\r\nfourth\r\nlast\r\n"));
    QCOMPARE(print("3", "3"), QByteArray("\r\n"));
    // Limits outside the file are cut to it, here to records 1 to 5.
    QCOMPARE(print("-4", "99"), all);
    QVERIFY(m_boxes.isEmpty());
  }

  // A select area presets Start and End, record numbers whole past five digits.
  void theSelectAreaPresetsTheRange()
  {
    QByteArray text;
    for (int i = 1; i <= 100005; ++i)
      text += "record " + QByteArray::number(i) + "\n";
    QVERIFY(open(text));
    ViewSlots[m_slot].markRecord = 10;
    ViewSlots[m_slot].markEndRecord = 20;
    PrintDialog* dialog = printDialog();
    QVERIFY(dialog);
    QCOMPARE(field(dialog, "844")->text(), QStringLiteral("00010"));
    QCOMPARE(field(dialog, "845")->text(), QStringLiteral("00020"));
    dialog->close();
    // Waits for the old dialog to go, since findChild could otherwise return it with the earlier
    // range.
    QTRY_VERIFY(!m_window->findChild<PrintDialog*>());

    ViewSlots[m_slot].markRecord = 100000;
    ViewSlots[m_slot].markEndRecord = 100001;
    dialog = printDialog();
    QVERIFY(dialog);
    QCOMPARE(field(dialog, "844")->text(), QStringLiteral("100000"));
    QCOMPARE(field(dialog, "845")->text(), QStringLiteral("100001"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("842"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<PrintDialog*>());
    QFile port(m_port);
    QVERIFY(port.open(QIODevice::ReadOnly));
    QCOMPARE(port.readAll(), QByteArray("record 100000\r\nrecord 100001\r\n"));
  }

  // An area dragged within one record presets that record as Start and End; a plain click,
  // which marks no area, leaves "1" and "*".
  void anAreaWithinOneRecordPresetsThatRecord()
  {
    QVERIFY(open("first line\nsecond line\nthird line\nfourth\n"));
    QTRY_VERIFY(text(m_slot)->height() > 5 * 14);
    QTest::mouseClick(text(m_slot), Qt::LeftButton, {}, cell(3, 2));
    PrintDialog* dialog = printDialog();
    QVERIFY(dialog);
    QCOMPARE(field(dialog, "844")->text(), QStringLiteral("1"));
    QCOMPARE(field(dialog, "845")->text(), QStringLiteral("*"));
    dialog->close();
    QTRY_VERIFY(!m_window->findChild<PrintDialog*>());

    QTest::mousePress(text(m_slot), Qt::LeftButton, {}, cell(2, 3));
    QTest::mouseMove(text(m_slot), cell(4, 3));
    QTest::mouseMove(text(m_slot), cell(6, 3));
    QTest::mouseRelease(text(m_slot), Qt::LeftButton, {}, cell(6, 3));
    QVERIFY(ViewSlots[m_slot].has(AreaMarked));
    dialog = printDialog();
    QVERIFY(dialog);
    QCOMPARE(field(dialog, "844")->text(), QStringLiteral("00003"));
    QCOMPARE(field(dialog, "845")->text(), QStringLiteral("00003"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("842"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->findChild<PrintDialog*>());
    QFile port(m_port);
    QVERIFY(port.open(QIODevice::ReadOnly));
    QCOMPARE(port.readAll(), QByteArray("third line\r\n"));
  }

  // A printer that stops taking bytes no longer freezes the window: after a moment a window
  // says where the printing goes, the main window goes on painting, input elsewhere is refused,
  // and Cancel, clicked, gives the printing up with no message.
  void aPrinterThatStopsReadingCanBeCancelled()
  {
    const QString fifo = m_dir.filePath("stalled");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A reader that never reads: the pipe fills, and the writer must wait.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    qputenv("TAVIX_LPT1", QFile::encodeName(fifo));
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
      text += "a record of the listing " + QByteArray::number(i) + "\n";
    QVERIFY(open(text));
    const int slot = m_slot;
    PrintDialog* dialog = printDialog();
    QVERIFY(dialog);

    int turns = 0;
    QTimer ticking;
    connect(&ticking, &QTimer::timeout, this, [&turns] { ++turns; });
    ticking.start(10);
    bool shown = false;
    int turnsWhenShown = 0;
    QTimer::singleShot(PrintProgress::ShowAfterMs + 400, this, [&] {
      QWidget* progress = shownTopLevel("printProgress");
      shown = progress != nullptr;
      turnsWhenShown = turns;
      // A key to the view while the printing waits types nothing, then or later.
      QTest::keyClick(view(slot), Qt::Key_X);
      if (progress != nullptr)
        QTest::mouseClick(progress->findChild<QPushButton*>("printProgressCancel"), Qt::LeftButton);
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>("842"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->findChild<PrintDialog*>(), 5000);
    ::close(reader);
    QVERIFY(shown);
    QVERIFY2(turnsWhenShown > 20, qPrintable(QString::number(turnsWhenShown)));
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(shownTopLevel("printProgress") == nullptr);
    QVERIFY(!ViewSlots[slot].has(Modified));
  }

  // The arrows step through LPT1 to LPT3; a port that cannot be opened is told as the structure
  // list's printing tells it.
  void aPortThatCannotBeOpenedIsReported()
  {
    QVERIFY(open("x\n"));
    PrintDialog* dialog = printDialog();
    QVERIFY(dialog);
    auto* port = dialog->findChild<QSpinBox*>("841");
    port->stepUp();
    QCOMPARE(port->text(), QStringLiteral("LPT2"));
    port->stepUp();
    QCOMPARE(port->text(), QStringLiteral("LPT3"));
    port->stepUp();
    QCOMPARE(port->text(), QStringLiteral("LPT1"));
    port->stepUp();
    QTest::mouseClick(dialog->findChild<QPushButton*>("842"), Qt::LeftButton);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0], "info|Can not open the printer LPT2.\n" + m_dir.filePath("no-such-folder/lpt2") +
                             ": No such file or directory|Tavix");
    QVERIFY(!QFile::exists(m_port));
  }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
