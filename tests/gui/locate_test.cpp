// Locate offscreen: the Command dialog opened with F6 locating, going to records and choosing
// modes; F5 and button 2 in the view; the XREF Window opened with Ctrl+x moving the view.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>

#include "dialog_fixture.h"

#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/locate_history.h"
#include "language/locate_string.h"
#include "language/qt/long_work_progress.h"
#include "settings/colour_table.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"
#include "view/qt/source_view_widget.h"

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
};

// The text of record index `index` as the view holds it.
QByteArray recordText(const ViewSlot& slot, int index)
{
  const SourceRecord& record = LocateRecord(slot, index)->record();
  return QByteArray(record.text(), record.length());
}

} // namespace

class LocateTest : public QObject, public DialogFixture {
  Q_OBJECT

  // A document of 40 records in a new view with the focus; returns its slot.
  int openDocument()
  {
    QByteArray bytes;
    for (int i = 1; i <= 40; ++i) {
      if (i == 5)
        bytes += "Move TOTAL to SUM\n";
      else if (i == 9)
        bytes += "SUBTOTAL = TOTAL\n";
      else if (i == 30)
        bytes += "move total, TOTAL\n";
      else
        bytes += "record " + QByteArray::number(i) + "\n";
    }
    return openWritten("prog.txt", bytes, 0);
  }
  void press(QWidget* dialog, const char* id) { QTest::mouseClick(control<QPushButton>(dialog, id), Qt::LeftButton); }
  // Types `text` key by key, as a keyboard with keys for its letters would (keyClicks takes
  // ASCII only); a letter's key is its capital, as Qt names keys.
  static void typeKeys(QWidget* widget, const QString& text)
  {
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
  }

private slots:
  void init()
  {
    resetIsolatedLabel();
    resetLocateString();
    resetLocateHistory();
    QVERIFY(startMainWindow());
  }

  void cleanup() { stopMainWindow(); }

  void commandDialogLocatesAndGoesToRecords()
  {
    const int s = openDocument();
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    PaintCounter painted;
    view(s)->viewport()->installEventFilter(&painted);

    QTest::keyClick(view(s), Qt::Key_F6);
    QWidget* dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Command"));
    auto* argument = control<QComboBox>(dialog, "302");
    QCOMPARE(argument->count(), 3);  // the blank history
    QVERIFY(control<QRadioButton>(dialog, "309")->isChecked());

    // Normal mode: 'move' finds 'Move' and then 'move'; the view moves and repaints each time.
    QTest::keyClicks(argument->lineEdit(), "move");
    press(dialog, "303");
    QCOMPARE(slot.topRecord, 5);
    QCOMPARE(slot.markColumn, 1);
    QTRY_VERIFY(painted.paints > 0);
    painted.paints = 0;
    press(dialog, "303");
    QCOMPARE(slot.topRecord, 30);
    QTRY_VERIFY(painted.paints > 0);
    QCOMPARE(LocateHistory.texts[0], std::string("move"));
    QCOMPARE(LocateHistory.index, 1);
    press(dialog, "303");
    QCOMPARE(m_boxes, QStringList{"info|Can not find string.|Tavix locate error !"});
    QCOMPARE(slot.topRecord, 30);

    // Enter in the entry field presses Locate, the default button.
    m_boxes.clear();
    slot.topRecord = 1;
    QTest::keyClick(argument->lineEdit(), Qt::Key_Return);
    QCOMPARE(slot.topRecord, 5);

    // Case sensitive from the top: only the record with 'TOTAL' as typed.
    QTest::mouseClick(control<QRadioButton>(dialog, "305"), Qt::LeftButton);
    QCOMPARE(locateMode(), LocateMode::CaseSensitive);
    argument->setEditText(QStringLiteral("total"));
    slot.topRecord = 1;
    press(dialog, "303");
    QCOMPARE(slot.topRecord, 30);
    QCOMPARE(slot.markColumn, 6);

    // Goto: errors keep the dialog; a record number moves the view and ends it.
    m_boxes.clear();
    argument->setEditText(QStringLiteral("x12"));
    press(dialog, "307");
    argument->setEditText(QStringLiteral("41"));
    press(dialog, "307");
    QCOMPARE(m_boxes, (QStringList{"warning|Invalid number.|TAvix", "warning|Invalid line number.|Tavix"}));
    QCOMPARE(locateMode(), LocateMode::Normal);
    QPointer<QWidget> open = dialog;
    argument->setEditText(QStringLiteral("12x"));
    press(dialog, "307");
    QCOMPARE(slot.topRecord, 12);
    QTRY_VERIFY(open.isNull() || !open->isVisible());

    // The next opening lists the history, sorted.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    view(s)->setFocus();
    QTest::keyClick(view(s), Qt::Key_F6);
    dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    argument = control<QComboBox>(dialog, "302");
    QStringList listed;
    for (int i = 0; i < argument->count(); ++i)
      listed << argument->itemText(i);
    QCOMPARE(listed, (QStringList{" ", "move", "total"}));
    QVERIFY(argument->currentText().isEmpty());
    press(dialog, "304");
    QTRY_VERIFY(shownTopLevel("301") == nullptr);
  }

  void replaceGivesTheFoundStringItsNewText()
  {
    const int s = openDocument();
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTest::keyClick(view(s), Qt::Key_F6);
    QWidget* dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    QTest::mouseClick(control<QRadioButton>(dialog, "305"), Qt::LeftButton);
    control<QComboBox>(dialog, "302")->setEditText(QStringLiteral("TOTAL"));
    press(dialog, "303");
    QCOMPARE(slot.topRecord, 5);
    QCOMPARE(slot.markColumn, 6);
    QVERIFY(!slot.has(Modified));
    control<QLineEdit>(dialog, "311")->setText(QStringLiteral("GRAND"));
    press(dialog, "310");
    const SourceRecord& record = LocateRecord(slot, 4)->record();
    QCOMPARE(QByteArray(record.text(), record.length()), QByteArray("Move GRAND to SUM"));
    QVERIFY(slot.has(Modified));
    // The records around it keep their text.
    QCOMPARE(QByteArray(LocateRecord(slot, 3)->record().text(), 8), QByteArray("record 4"));
    QCOMPARE(QByteArray(LocateRecord(slot, 5)->record().text(), 8), QByteArray("record 6"));
    QCOMPARE(slot.recordCount, 40);
  }

  // The real buttons, clicked with the mouse, on a file whose long line a replacement pushes past
  // the record length, with the Tab option on and a click in the view between Locate and Replace.
  void replaceKeepsEveryCharacterAndGoesOnToTheNextFind()
  {
    const QByteArray prefix(100, 'p');
    const QByteArray tail(145, 't');
    const QByteArray longReplacement(31, 'R');
    const QByteArray file = "first\n" + prefix + " foo " + tail + "\n\tfoo = 1;\nfoo x\nlast\n";
    const int s = openWritten("replace.txt", file, 0);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    UserSettings.tab = 1;
    QTest::keyClick(view(s), Qt::Key_F6);
    QWidget* dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    const auto click = [dialog](const char* id) {
      QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(id)), Qt::LeftButton);
    };
    QTest::keyClicks(control<QComboBox>(dialog, "302")->lineEdit(), "foo");
    click("303");
    QCOMPARE(slot.topRecord, 2);
    QCOMPARE(slot.markColumn, 102);
    // A click on another record of the view moves the cursor, not the find.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(3, 3));
    QCOMPARE(slot.markRecord, 4);
    QTest::keyClicks(control<QLineEdit>(dialog, "311"), QString::fromLatin1(longReplacement));
    click("310");
    QVERIFY(slot.has(Modified));
    // Nothing is cut: the record goes on in a continuation record; then the next find.
    QCOMPARE(slot.recordCount, 6);
    QCOMPARE(recordText(slot, 1) + recordText(slot, 2), prefix + " " + longReplacement + " " + tail);
    QCOMPARE(LocateRecord(slot, 1)->record().lineEnd(), uint8_t(EndCut));
    QCOMPARE(slot.topRecord, 4);
    QCOMPARE(slot.markColumn, 9);  // on the f as the view shows it, after the tab's eight columns

    // The tab stays and the three bytes found change; on to 'foo x'.
    control<QLineEdit>(dialog, "311")->clear();
    QTest::keyClicks(control<QLineEdit>(dialog, "311"), "BAR");
    click("310");
    QCOMPARE(recordText(slot, 3), QByteArray("\tBAR = 1;"));
    QCOMPARE(slot.topRecord, 5);
    QCOMPARE(slot.markColumn, 1);
    QVERIFY(m_boxes.isEmpty());

    // Ctrl+b in the view puts the record as it was before the replacement back in front of it.
    view(s)->setFocus();
    QTest::keyClick(view(s), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(slot.recordCount, 7);
    QCOMPARE(recordText(slot, 3), QByteArray("\tfoo = 1;"));
    QCOMPARE(recordText(slot, 4), QByteArray("\tBAR = 1;"));

    // The long line is saved whole, as one line.
    QTest::keyClick(view(s), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget* save = shownTopLevel("1250");
    QVERIFY(save != nullptr);
    QTest::mouseClick(control<QPushButton>(save, "1253"), Qt::LeftButton);
    QTRY_VERIFY(!slot.has(Modified));
    QFile saved(m_dir.filePath("replace.txt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[1], prefix + " " + longReplacement + " " + tail);
  }

  // With comment records suppressed, a search that starts inside a comment opened above the top
  // line passes over the records the window folds into its marker.
  void locatePassesOverSuppressedRecordsWhereverItStarts()
  {
    QByteArray file = "int a;\n/* start\nfoo inside\n*/\n";
    for (int i = 0; i < 20; ++i)
      file += "int b" + QByteArray::number(i) + ";\n";
    file += "foo outside\n";
    const int s = openWritten("notes.c", file, 5);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTest::keyClick(view(s), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(slot.has(CommentsSuppressed));
    QTest::keyClick(view(s), Qt::Key_F6);
    QWidget* dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    auto* argument = control<QComboBox>(dialog, "302");
    QTest::keyClicks(argument->lineEdit(), "3");
    QTest::mouseClick(control<QPushButton>(dialog, "307"), Qt::LeftButton);
    QCOMPARE(slot.topRecord, 3);
    view(s)->setFocus();
    QTest::keyClick(view(s), Qt::Key_F6);
    dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(control<QComboBox>(dialog, "302")->lineEdit(), "foo");
    QTest::mouseClick(control<QPushButton>(dialog, "303"), Qt::LeftButton);
    QCOMPARE(slot.topRecord, 25);
    QVERIFY(m_boxes.isEmpty());
  }

  // The dialog's fields and its history are the view's characters: 'für' typed is the bytes the
  // view shows as 'für', not their Latin-1 bytes (record 2, shown 'fⁿr'); a replacement 'é' is
  // the byte the view shows as 'é'; the XREF Window shows the record as the view does.
  void dialogsTakeAndShowTheViewsCharacters()
  {
    const int s = openWritten("umlaut.txt", "begin\nf\xfcr x\nrecord 3\nf\x81r x\nend\n", 0);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTest::keyClick(view(s), Qt::Key_F6);
    QWidget* dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    QTest::mouseClick(control<QRadioButton>(dialog, "305"), Qt::LeftButton);
    typeKeys(control<QComboBox>(dialog, "302")->lineEdit(), QStringLiteral("f\u00fcr"));
    QTest::mouseClick(control<QPushButton>(dialog, "303"), Qt::LeftButton);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(slot.topRecord, 4);
    QCOMPARE(slot.markColumn, 1);
    typeKeys(control<QLineEdit>(dialog, "311"), QStringLiteral("\u00e9"));
    QTest::mouseClick(control<QPushButton>(dialog, "310"), Qt::LeftButton);
    QCOMPARE(recordText(slot, 3), QByteArray("\x82 x"));
    QPointer<QWidget> open = dialog;
    QTest::mouseClick(control<QPushButton>(dialog, "304"), Qt::LeftButton);
    QTRY_VERIFY(open.isNull() || !open->isVisible());

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    view(s)->setFocus();
    QTest::keyClick(view(s), Qt::Key_F6);
    dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    QVERIFY(control<QComboBox>(dialog, "302")->findText(QStringLiteral("f\u00fcr")) >= 0);
    open = dialog;
    QTest::mouseClick(control<QPushButton>(dialog, "304"), Qt::LeftButton);
    QTRY_VERIFY(open.isNull() || !open->isVisible());

    // Button 1 on the 'x' of the record replaced isolates it; Ctrl+x lists it as the view shows it.
    view(s)->setFocus();
    slot.topRecord = 1;
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(3, 4));
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("x"));
    QTest::keyClick(view(s), Qt::Key_X, Qt::ControlModifier);
    QWidget* xref = shownTopLevel("950");
    QVERIFY(xref != nullptr);
    QAbstractItemModel* items = xref->findChild<QAbstractItemView*>(QStringLiteral("951"))->model();
    QCOMPARE(items->rowCount(), 2);
    QCOMPARE(items->index(0, 0).data().toString(), QStringLiteral("00002 f\u207fr x"));
    QCOMPARE(items->index(1, 0).data().toString(), QStringLiteral("00004 \u00e9 x"));
  }

  void functionKeyAndButtonTwoLocateAgain()
  {
    const int s = openDocument();
    ViewSlot& slot = ViewSlots[s];
    QWidget* text = view(s)->viewport();
    // Button 2 on 'Move' of record 5 (row 5): without Ctrl only 'Move' itself, from the top.
    slot.topRecord = 1;
    QTest::mouseClick(text, Qt::LeftButton, {}, cell(2, 5));
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("Move"));
    slot.markColumn = 0;
    QTest::mouseClick(text, Qt::RightButton, {}, cell(2, 5));
    QCOMPARE(slot.topRecord, 5);
    QTest::keyClick(view(s), Qt::Key_F5);
    QCOMPARE(m_boxes, QStringList{"info|Can not find string.|Tavix locate error !"});
    QCOMPARE(slot.topRecord, 5);
    // With Ctrl in any case: from after the cursor on 'Move' (now on row 1) on to 'move'.
    QTest::mouseClick(text, Qt::LeftButton, {}, cell(2, 1));
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("Move"));
    QTest::mouseClick(text, Qt::RightButton, Qt::ControlModifier, cell(2, 1));
    QCOMPARE(slot.topRecord, 30);
    QCOMPARE(QByteArray(LocateString.text, LocateString.length), QByteArray("MOVE"));
    QCOMPARE(m_boxes.size(), 1);
  }

  void xrefWindowListsReferencesAndMovesTheView()
  {
    const int s = openDocument();
    ViewSlot& slot = ViewSlots[s];
    // Button 1 on 'TOTAL' in record 5 isolates it.
    QTest::mouseClick(view(s)->viewport(), Qt::LeftButton, {}, cell(7, 5));
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("TOTAL"));
    QTest::keyClick(view(s), Qt::Key_X, Qt::ControlModifier);
    QWidget* dialog = shownTopLevel("950");
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("XREF Window"));
    auto* list = control<QAbstractItemView>(dialog, "951");
    QAbstractItemModel* items = list->model();
    // Record 9's first occurrence is inside SUBTOTAL; record 30's 'total' is another case.
    QCOMPARE(items->rowCount(), 2);
    QCOMPARE(items->index(0, 0).data().toString(), QStringLiteral("00005 Move TOTAL to SUM"));
    QCOMPARE(items->index(1, 0).data().toString(), QStringLiteral("00030 move total, TOTAL"));
    QTRY_VERIFY(list->isVisible());

    // Drawn by the program: record numbers in the locate colour, the rest in the comment colour,
    // the label in the highlight colour; only the second item holds a 't' in that colour.
    const QImage picture = list->viewport()->grab().toImage();
    const auto count = [&picture](int colourIndex, int fromY, int toY) {
      const QRgb wanted = QColor::fromRgb(static_cast<QRgb>(colourRgb(colourIndex))).rgb();
      int pixels = 0;
      for (int y = std::max(0, fromY); y < std::min(picture.height(), toY); ++y)
        for (int x = 0; x < picture.width(); ++x)
          pixels += picture.pixel(x, y) == wanted;
      return pixels;
    };
    const QRect first = list->visualRect(items->index(0, 0));
    const QRect second = list->visualRect(items->index(1, 0));
    for (int colour : {UserSettings.locateColour, UserSettings.cmmtColour, UserSettings.highColour})
      QVERIFY2(count(colour, first.top(), first.bottom() + 1) > 0, qPrintable(QString::number(colour)));
    QVERIFY(count(UserSettings.highColour, second.top(), second.bottom() + 1) > 0);
    QCOMPARE(count(UserSettings.highColour, second.bottom() + 1, picture.height()), 0);

    // Enter on the second item moves the view there and ends the dialog.
    QPointer<QWidget> open = dialog;
    list->setFocus();
    list->setCurrentIndex(items->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(slot.topRecord, 30);
    QTRY_VERIFY(open.isNull() || !open->isVisible());

    // GoTo on the first item after a new opening.
    QTest::keyClick(view(s), Qt::Key_X, Qt::ControlModifier);
    dialog = shownTopLevel("950");
    QVERIFY(dialog != nullptr);
    list = control<QAbstractItemView>(dialog, "951");
    list->setCurrentIndex(list->model()->index(0, 0));
    press(dialog, "953");
    QCOMPARE(slot.topRecord, 5);
  }

  // The first Locate in a view just opened finds a match at record 1, column 1; a Goto that
  // fails leaves the dialog showing Normal, the mode the next search uses; after a Goto the new
  // top record is searched from its start, not after the find left in it.
  void locateAfterOpeningAndAfterGotoSearchesWholeRecords()
  {
    const int s = openWritten("goal.txt", "goal one\nx\ngoal two goal\ny\n", 0);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    const auto click = [](QWidget* dialog, const char* id) {
      QTest::mouseClick(dialog->findChild<QWidget*>(QString::fromLatin1(id)), Qt::LeftButton);
    };
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(view(s), Qt::Key_F6);
    QWidget* dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    QLineEdit* argument = control<QComboBox>(dialog, "302")->lineEdit();
    QTest::keyClicks(argument, "goal");
    click(dialog, "303");
    QCOMPARE(slot.topRecord, 1);
    QCOMPARE(slot.markColumn, 1);
    QVERIFY(m_boxes.isEmpty());

    click(dialog, "305");
    QCOMPARE(locateMode(), LocateMode::CaseSensitive);
    argument->selectAll();
    QTest::keyClicks(argument, "x3");
    click(dialog, "307");
    QCOMPARE(m_boxes, QStringList{"warning|Invalid number.|TAvix"});
    QCOMPARE(locateMode(), LocateMode::Normal);
    QVERIFY(control<QRadioButton>(dialog, "309")->isChecked());
    QVERIFY(!control<QRadioButton>(dialog, "305")->isChecked());

    m_boxes.clear();
    argument->selectAll();
    QTest::keyClicks(argument, "goal");
    click(dialog, "303");
    click(dialog, "303");
    QCOMPARE(slot.topRecord, 3);
    QCOMPARE(slot.markColumn, 10);
    argument->selectAll();
    QTest::keyClicks(argument, "3");
    QPointer<QWidget> open = dialog;
    click(dialog, "307");
    QCOMPARE(slot.topRecord, 3);
    QTRY_VERIFY(open.isNull() || !open->isVisible());

    view(s)->setFocus();
    QTest::keyClick(view(s), Qt::Key_F6);
    dialog = shownTopLevel("301");
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(control<QComboBox>(dialog, "302")->lineEdit(), "goal");
    click(dialog, "303");
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(slot.topRecord, 3);
    QCOMPARE(slot.markColumn, 1);
  }

  // The XREF Window draws a record as the view does, on the column grid and with the view's tabs:
  // the label stands in the same column in the list as in the view, Tab option off and on.
  void xrefWindowDrawsRecordsAsTheViewDoes()
  {
    const QByteArray wide(90, 'w');
    const int s = openWritten("tabs.txt", "\tTOTAL = 1\n\t\t\x1a TOTAL\nx = TOTAL " + wide + "\n", 0);
    QVERIFY(s >= 0);
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(6, 3));
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("TOTAL"));
    // The first and last x of the label's colour in the band from `top`, 14 pixels high.
    const auto labelSpan = [](QWidget* widget, int top) {
      const QImage picture = widget->grab().toImage();
      const QRgb wanted = QColor::fromRgb(static_cast<QRgb>(colourRgb(UserSettings.highColour))).rgb();
      int first = -1;
      int last = -1;
      for (int y = std::max(0, top); y < std::min(picture.height(), top + 14); ++y)
        for (int x = 0; x < picture.width(); ++x)
          if (picture.pixel(x, y) == wanted) {
            first = first < 0 ? x : std::min(first, x);
            last = std::max(last, x);
          }
      return std::pair<int, int>(first, last);
    };
    for (const int tab : {0, 1}) {
      UserSettings.tab = static_cast<int16_t>(tab);
      view(s)->viewport()->update();
      QTest::keyClick(view(s), Qt::Key_X, Qt::ControlModifier);
      QWidget* dialog = shownTopLevel("950");
      QVERIFY(dialog != nullptr);
      auto* list = control<QAbstractItemView>(dialog, "951");
      QTRY_VERIFY(list->isVisible());
      QCOMPARE(list->model()->rowCount(), 3);
      for (int row = 0; row < 2; ++row) {
        // The view's text starts at its margin; the list's after the record number and its blank.
        const std::pair<int, int> inView = labelSpan(text(s), row * 14);
        const std::pair<int, int> inList = labelSpan(list->viewport(), list->visualRect(list->model()->index(row, 0)).top());
        QVERIFY2(inView.first >= 0 && inList.first >= 0, qPrintable(QStringLiteral("tab %1 row %2").arg(tab).arg(row)));
        const int shift = (2 + 6 * 8) - 6;
        QVERIFY2(std::abs(inList.first - shift - inView.first) <= 1 && std::abs(inList.second - shift - inView.second) <= 1,
                 qPrintable(QStringLiteral("tab %1 row %2: view %3-%4, list %5-%6")
                                .arg(tab).arg(row).arg(inView.first).arg(inView.second).arg(inList.first).arg(inList.second)));
      }

      // The window shows the number and 80 characters whole; narrowed, its bar scrolls the rows.
      QScrollBar* bar = qobject_cast<QAbstractScrollArea*>(list)->horizontalScrollBar();
      QCOMPARE(bar->maximum(), 0);
      QVERIFY(list->viewport()->width() >= 2 + (6 + 80) * 8);
      dialog->resize(300, dialog->height());
      QTRY_VERIFY(bar->maximum() > 0);
      const int before = labelSpan(list->viewport(), 0).first;
      QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - bar->height() / 2, bar->height() / 2));
      // The arrow moves the rows one column left.
      QCOMPARE(bar->value(), 8);
      QTRY_COMPARE(labelSpan(list->viewport(), 0).first, before - 8);
      QPointer<QWidget> open = dialog;
      QTest::mouseClick(control<QPushButton>(dialog, "952"), Qt::LeftButton);
      QTRY_VERIFY(open.isNull() || !open->isVisible());
      view(s)->setFocus();
    }
  }

  void longWorkShowsItsProgressOnlyAfterItsDelay()
  {
    {
      LongWorkProgress quick(m_window.get(), QStringLiteral("work"), 60000);
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      QVERIFY(quick.report(1, 2));
      QVERIFY(quick.dialog() == nullptr);
    }
    QVERIFY(QApplication::overrideCursor() == nullptr);
    LongWorkProgress slow(m_window.get(), QStringLiteral("work"), 0);
    slow.report(1, 4);
    QVERIFY(slow.dialog() != nullptr);
    QVERIFY(slow.dialog()->isVisible());
    QCOMPARE(slow.dialog()->value(), 250);
  }
};

QTEST_MAIN(LocateTest)
#include "locate_test.moc"
