// The Structure dialog offscreen: opened with Ctrl+s in a view, drawn in its colours, Enter
// moving the view and isolating the name, Print writing the list to the port.

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <cstdlib>

#include "dialog_fixture.h"

#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/qt/long_work_progress.h"
#include "language/qt/owner_drawn_list.h"
#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "view/qt/source_view_widget.h"

class StructureTest : public QObject, public DialogFixture {
  Q_OBJECT

  // An x86 assembler document of 40 records with a procedure on record 3 and a call on record
  // 30, in a new view with the focus; returns its slot.
  int openDocument()
  {
    QByteArray bytes;
    for (int i = 1; i <= 40; ++i) {
      if (i == 3)
        bytes += "MAIN     PROC  NEAR\n";
      else if (i == 30)
        bytes += "         CALL  SUB1\n";
      else
        bytes += "         MOV   AX,1\n";
    }
    return openWritten("prog.asm", bytes, 2);
  }
  QWidget* openStructure(int slot)
  {
    QTest::keyClick(view(slot), Qt::Key_S, Qt::ControlModifier);
    return shownTopLevel("850");
  }

private slots:
  void init()
  {
    resetIsolatedLabel();
    QVERIFY(startMainWindow());
  }

  void cleanup()
  {
    stopMainWindow();
    ::unsetenv("TAVIX_LPT1");
  }

  void ctrlSListsTheStructureAndEnterMovesTheView()
  {
    const int s = openDocument();
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QWidget* dialog = openStructure(s);
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Structure"));
    QVERIFY(slot.structureList != nullptr);
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("852"));
    QVERIFY(list != nullptr);
    QAbstractItemModel* items = list->model();
    QCOMPARE(items->rowCount(), 2);
    QCOMPARE(items->index(0, 0).data().toString(), QStringLiteral("00003 MAIN"));
    QCOMPARE(items->index(1, 0).data().toString(), QStringLiteral("00030   \u2192 SUB1"));
    QTRY_VERIFY(list->isVisible());

    // A call in the comment colour, the other item in the locate colour, both record numbers in
    // the text colour.
    const QImage picture = list->viewport()->grab().toImage();
    const auto count = [&picture](int colourIndex, const QRect& rect) {
      const QRgb wanted = QColor::fromRgb(static_cast<QRgb>(colourRgb(colourIndex))).rgb();
      int pixels = 0;
      for (int y = std::max(0, rect.top()); y <= std::min(picture.height() - 1, rect.bottom()); ++y)
        for (int x = 0; x < picture.width(); ++x)
          pixels += picture.pixel(x, y) == wanted;
      return pixels;
    };
    const QRect definition = list->visualRect(items->index(0, 0));
    const QRect call = list->visualRect(items->index(1, 0));
    QVERIFY(count(UserSettings.locateColour, definition) > 0);
    QCOMPARE(count(UserSettings.cmmtColour, definition), 0);
    QVERIFY(count(UserSettings.cmmtColour, call) > 0);
    QCOMPARE(count(UserSettings.locateColour, call), 0);
    QVERIFY(count(UserSettings.textColour, definition) > 0);
    QVERIFY(count(UserSettings.textColour, call) > 0);

    // Enter on the call moves the view to its record, isolates the name and ends the dialog.
    QPointer<QWidget> open = dialog;
    list->setFocus();
    list->setCurrentIndex(items->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(slot.topRecord, 30);
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("SUB1"));
    QTRY_VERIFY(open.isNull() || !open->isVisible());

    // Opened again, the recorded list is kept; Cancel closes it and leaves the view.
    const StructureBlock* recorded = slot.structureList;
    dialog = openStructure(s);
    QVERIFY(dialog != nullptr);
    QCOMPARE(slot.structureList, recorded);
    open = dialog;
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("854")), Qt::LeftButton);
    QTRY_VERIFY(open.isNull() || !open->isVisible());
    QCOMPARE(slot.topRecord, 30);
    QVERIFY(m_boxes.isEmpty());
  }

  // The structure of a long file shows its progress until the list is ready: the bar goes up
  // while the records are read and the items made, and stands at its end when the work ends.
  void structureShowsItsProgressToTheEnd()
  {
    QByteArray bytes;
    for (int i = 1; i <= 40000; ++i)
      bytes += i % 100 == 1 ? "MAIN     PROC  NEAR\n" : "         CALL  SUB1\n";
    const int s = openWritten("long.asm", bytes, 2);
    QVERIFY(s >= 0);
    // Every progress window shown, with the values its bar took.
    struct Watch : QObject {
      QStringList labels;
      QList<int> values;
      bool eventFilter(QObject* object, QEvent* event) override
      {
        auto* progress = qobject_cast<QProgressDialog*>(object);
        if (progress != nullptr && event->type() == QEvent::Show) {
          labels << progress->labelText();
          values << progress->value();
          if (QProgressBar* bar = progress->findChild<QProgressBar*>())
            connect(bar, &QProgressBar::valueChanged, this, [this](int value) { values << value; });
        }
        return false;
      }
    } watch;
    qApp->installEventFilter(&watch);
    LongWorkProgress::setDelay(0);
    QWidget* dialog = openStructure(s);
    LongWorkProgress::setDelay(-1);
    qApp->removeEventFilter(&watch);
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->findChild<QAbstractItemView*>(QStringLiteral("852"))->model()->rowCount(), 40000);
    QCOMPARE(watch.labels, QStringList{"Recording the programme structure..."});
    QVERIFY2(watch.values.size() >= 3, qPrintable(QString::number(watch.values.size())));
    QVERIFY(std::is_sorted(watch.values.begin(), watch.values.end()));
    QCOMPARE(watch.values.last(), 1000);
  }

  // A record number past five digits is shown whole, so a view of a million records widens the
  // row by two cells: the longest item, a call to a 24-character name, must still fit.
  void aLongRecordNumberWidensTheRow()
  {
    QByteArray bytes;
    bytes.reserve(3 * 1000000);
    for (int i = 1; i < 1000000; ++i)
      bytes += "x\n";
    bytes += "         CALL  ABCDEFGHIJKLMNOPQRSTUVWX\n";
    const int s = openWritten("long.asm", bytes, 2);
    QVERIFY(s >= 0);
    QWidget* dialog = openStructure(s);
    QVERIFY(dialog != nullptr);
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("852"));
    QVERIFY(list != nullptr);
    QTRY_VERIFY(list->isVisible());
    const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
    const QString text = last.data().toString();
    QCOMPARE(text, QStringLiteral("1000000   \u2192 ABCDEFGHIJKLMNOPQRSTUVWX"));
    const auto* delegate = dynamic_cast<const OwnerDrawnDelegate*>(list->itemDelegate());
    QVERIFY(delegate != nullptr);
    const int needed = 2 * OwnerDrawnDelegate::RowMargin + static_cast<int>(text.size()) * delegate->cellWidth();
    QVERIFY2(delegate->sizeHint(QStyleOptionViewItem(), last).width() >= needed, qPrintable(QString::number(needed)));
    QVERIFY2(list->viewport()->width() >= needed, qPrintable(QString::number(list->viewport()->width())));
  }

  void printWritesTheListToThePortOrSaysItCannot()
  {
    const int s = openDocument();
    QVERIFY(s >= 0);
    const QString port = m_dir.filePath("lpt1.txt");
    ::setenv("TAVIX_LPT1", QFile::encodeName(port).constData(), 1);
    QWidget* dialog = openStructure(s);
    QVERIFY(dialog != nullptr);
    QPointer<QWidget> open = dialog;
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("853")), Qt::LeftButton);
    QTRY_VERIFY(open.isNull() || !open->isVisible());
    QFile printed(port);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QCOMPARE(printed.readAll(), QByteArray("00003 MAIN\r\n00030   - SUB1\r\n"));
    QVERIFY(m_boxes.isEmpty());

    ::setenv("TAVIX_LPT1", QFile::encodeName(m_dir.filePath("no/such/port")).constData(), 1);
    dialog = openStructure(s);
    QVERIFY(dialog != nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("853")), Qt::LeftButton);
    QCOMPARE(m_boxes, QStringList{"info|Can not open the printer LPT1.\n" + m_dir.filePath("no/such/port") +
                                  ": No such file or directory|Tavix"});
  }
};

QTEST_MAIN(StructureTest)
#include "structure_test.moc"
