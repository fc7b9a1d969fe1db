// Modified belongs to the document, offscreen with real keys and clicks: an edit typed in an
// expand view marks its parent too, the prompt comes once per document before its last view
// closes and at F3, and a save through either view clears both. The Save File and Edit Line
// dialogs act on the view and the record they were opened for, whatever happened meanwhile.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "dialog_fixture.h"

#include "document/document_host.h"
#include "document/qt/edit_line_dialog.h"
#include "document/qt/save_file_dialog.h"
#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/locate_history.h"
#include "language/locate_string.h"
#include "view/backout_store.h"

namespace {

// "total" is defined in record 1 and used in record 4, at column 10.
const QByteArray Program = "int total;\nint main(void)\n{\n  return total;\n}\n";

QByteArray recordText(const ViewSlot& slot, int index)
{
  const std::optional<RecordPosition> at = LocateRecord(slot, index);
  return at ? QByteArray(at->record().text(), at->record().length()) : QByteArray("<none>");
}

// The records joined with LF, as the file of LF lines they came from saves them.
QByteArray savedForm(const ViewSlot& slot)
{
  QByteArray bytes;
  for (int i = 0; i < slot.recordCount; ++i)
    bytes += recordText(slot, i) + "\n";
  return bytes;
}

QByteArray fileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

using Action = std::function<void()>;
Q_DECLARE_METATYPE(Action)

class DocumentModifiedTest : public QObject, public DialogFixture {
  Q_OBJECT

  QString m_path;
  int m_parent = -1;
  int m_expand = -1;

  QMdiSubWindow* frame(int slot) { return static_cast<QMdiSubWindow*>(ViewSlots[slot].frame); }

  // Opens the file in a new view with the focus and waits for its first paint, which settles the
  // rows that typing may change.
  int openShown(const QString& path, int language)
  {
    const int slot = openInFocusedView(path, language);
    if (slot >= 0)
      waitForPaint(slot);
    return slot;
  }
  void waitForPaint(int slot)
  {
    QTRY_VERIFY(ViewSlots[slot].bottomRecord >= std::min(ViewSlots[slot].recordCount, 2));
  }

  // The program in a view, and the definition of "total" in an expand view opened from it by a
  // double click on its use; the expand view has the focus.
  void openParentAndExpandView()
  {
    m_path = writeFile("prog.c", Program);
    QVERIFY(!m_path.isEmpty());
    m_parent = openShown(m_path, 5);
    QVERIFY(m_parent >= 0);
    QTest::mouseClick(text(m_parent), Qt::LeftButton, {}, cell(11, 4));
    QTest::mouseDClick(text(m_parent), Qt::LeftButton, {}, cell(11, 4));
    QTest::mouseRelease(text(m_parent), Qt::LeftButton, {}, cell(11, 4));
    m_expand = focusActiveView();
    QVERIFY(m_expand >= 0 && m_expand != m_parent);
    QVERIFY(ViewSlots[m_expand].has(ExpandView));
    QCOMPARE(ViewSlots[m_expand].topRecord, 1);
    waitForPaint(m_expand);
    QVERIFY(m_boxes.isEmpty());
  }

  // Clicks the cell of `column` on window row `row` of the view and types `keys` there.
  void typeAt(int slot, int column, int row, const QString& keys)
  {
    QTest::mouseClick(text(slot), Qt::LeftButton, {}, cell(column, row));
    QTest::keyClicks(view(slot), keys);
  }

  // Ctrl+Shift+s in the view and Save clicked, after `meanwhile` (nothing by default).
  void saveThrough(int slot, const Action& meanwhile = {})
  {
    view(slot)->setFocus();
    QTest::keyClick(view(slot), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QPointer<QWidget> dialog = shownTopLevel("1250");
    QVERIFY(dialog != nullptr);
    if (meanwhile)
      meanwhile();
    QVERIFY(dialog != nullptr);
    QTest::mouseClick(control<QPushButton>(dialog, "1253"), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
  }

  bool modified(int slot) const { return ViewSlots[slot].has(Modified); }
  QString prompt() const { return "prompt|" + m_path + "|Tavix"; }

private slots:
  void init()
  {
    resetIsolatedLabel();
    resetLocateString();
    resetLocateHistory();
    releaseBackoutStore();
    QVERIFY(startMainWindow());
  }
  void cleanup()
  {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "1200" || widget->objectName() == "1250" || widget->objectName() == "301")
        widget->close();
    for (ViewSlot& slot : ViewSlots)
      slot.set(Modified, false);
    stopMainWindow();
    releaseBackoutStore();
  }

  // F3 asks once for the document whichever of its views was typed in. CANCEL keeps the program
  // and both views. Then CONTINUE ends it and leaves the file as it was; SAVE in the prompt (at F3
  // or at the close of the main window), or a save through the view typed in before F3 (which
  // then asks nothing), ends it with the edit kept.
  void threeKeyAsksOnceForAnEditInAnExpandView_data()
  {
    QTest::addColumn<int>("answer");  // the answer at the second F3; 0: saved through the view first
    QTest::addColumn<bool>("closeWindow");  // the main window closed instead of the second F3
    QTest::newRow("continue") << PromptContinue << false;
    QTest::newRow("SAVE") << PromptSave << false;
    QTest::newRow("SAVE, closing the main window") << PromptSave << true;
    QTest::newRow("saved, then F3") << 0 << false;
  }
  void threeKeyAsksOnceForAnEditInAnExpandView()
  {
    QFETCH(int, answer);
    QFETCH(bool, closeWindow);
    openParentAndExpandView();
    typeAt(m_expand, 1, 1, "X");
    QCOMPARE(recordText(ViewSlots[m_parent], 0), QByteArray("Xint total;"));
    QVERIFY(modified(m_expand));
    QVERIFY(modified(m_parent));

    m_answers = {PromptCancel};
    QTest::keyClick(view(m_expand), Qt::Key_F3);
    QCOMPARE(m_boxes, QStringList{prompt()});
    QVERIFY(m_window->isVisible());
    QVERIFY(ViewSlots[m_parent].inUse() && ViewSlots[m_expand].inUse());
    QVERIFY(modified(m_parent) && modified(m_expand));

    m_boxes.clear();
    if (answer == 0)
      saveThrough(m_expand);
    else
      m_answers = {answer};
    if (closeWindow)
      m_window->close();
    else
      QTest::keyClick(view(m_expand), Qt::Key_F3);
    QCOMPARE(m_boxes, answer == 0 ? QStringList{} : QStringList{prompt()});
    QTRY_VERIFY(!m_window->isVisible());
    QCOMPARE(fileBytes(m_path), answer == PromptContinue ? Program : "X" + Program);
  }

  // The prompt itself, as the user sees it at F3: it names the file, and a click on SAVE writes
  // the edit typed in the expand view before the program ends.
  void savePressedInThePromptAtTheEndKeepsTheEdit()
  {
    openParentAndExpandView();
    typeAt(m_expand, 1, 1, "X");
    MainWindow::setMessageHook(nullptr);
    QString shown;
    bool offered = false;
    QTimer::singleShot(0, [&] {
      auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      QVERIFY(prompt != nullptr);
      shown = prompt->findChild<QLabel*>("224")->text() + " " + prompt->findChild<QLabel*>("225")->text();
      auto* save = prompt->findChild<QPushButton*>("226");
      offered = save != nullptr;
      if (offered)
        QTest::mouseClick(save, Qt::LeftButton);
      else
        prompt->reject();
    });
    QTest::keyClick(view(m_expand), Qt::Key_F3);
    QCOMPARE(shown, m_path + " has been modified !");
    QVERIFY(offered);
    QTRY_VERIFY(!m_window->isVisible());
    QCOMPARE(fileBytes(m_path), "X" + Program);
  }

  // The prompt comes before the last view of the document closes, whichever closes first.
  void closingTheLastViewOfAModifiedDocumentAsks_data()
  {
    QTest::addColumn<bool>("expandFirst");
    QTest::newRow("expand view, then parent") << true;
    QTest::newRow("parent, closing its expand view") << false;
  }
  void closingTheLastViewOfAModifiedDocumentAsks()
  {
    QFETCH(bool, expandFirst);
    openParentAndExpandView();
    typeAt(m_expand, 1, 1, "X");
    if (expandFirst) {
      frame(m_expand)->close();
      QVERIFY(m_boxes.isEmpty());
      QVERIFY(!ViewSlots[m_expand].inUse());
      QVERIFY(modified(m_parent));
    }
    m_answers = {222};
    frame(m_parent)->close();
    QCOMPARE(m_boxes, QStringList{prompt()});
    QVERIFY(ViewSlots[m_parent].inUse() && modified(m_parent));
    QCOMPARE(ViewSlots[m_expand].inUse(), !expandFirst);

    m_boxes.clear();
    frame(m_parent)->close();
    QCOMPARE(m_boxes, QStringList{prompt()});
    QVERIFY(!ViewSlots[m_parent].inUse() && !ViewSlots[m_expand].inUse());
    QCOMPARE(fileBytes(m_path), Program);
  }

  // The file gets the edit whichever view saves it, and neither view is modified after.
  void aSaveThroughOneViewClearsModifiedForTheOther_data()
  {
    QTest::addColumn<bool>("typeInExpand");
    QTest::newRow("typed in the expand view, saved through the parent") << true;
    QTest::newRow("typed in the parent, saved through the expand view") << false;
  }
  void aSaveThroughOneViewClearsModifiedForTheOther()
  {
    QFETCH(bool, typeInExpand);
    openParentAndExpandView();
    // Record 1 is row 1 in both views.
    typeAt(typeInExpand ? m_expand : m_parent, 4, 1, "_t");
    QVERIFY(modified(m_parent) && modified(m_expand));
    saveThrough(typeInExpand ? m_parent : m_expand);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(!modified(m_parent));
    QVERIFY(!modified(m_expand));
    QCOMPARE(fileBytes(m_path), QByteArray("int_t total;\nint main(void)\n{\n  return total;\n}\n"));
    QTest::keyClick(view(m_parent), Qt::Key_F3);
    QVERIFY(m_boxes.isEmpty());
    QTRY_VERIFY(!m_window->isVisible());
  }

  // A view opened on a changed document shows it changed.
  void anExpandViewOfAChangedDocumentIsModified()
  {
    m_path = writeFile("prog.c", Program);
    m_parent = openShown(m_path, 5);
    QVERIFY(m_parent >= 0);
    typeAt(m_parent, 1, 2, "u");
    QTest::mouseClick(text(m_parent), Qt::LeftButton, {}, cell(11, 4));
    QTest::mouseDClick(text(m_parent), Qt::LeftButton, {}, cell(11, 4));
    m_expand = focusActiveView();
    QVERIFY(m_expand >= 0 && m_expand != m_parent);
    QVERIFY(modified(m_expand));
  }

  // Every kind of edit typed in the expand view marks the whole document.
  void everyEditThroughTheExpandViewMarksTheDocument_data()
  {
    QTest::addColumn<Action>("edit");
    QTest::addColumn<QByteArray>("record1");
    QTest::addColumn<QByteArray>("record2");
    QTest::newRow("character") << Action([this] { typeAt(m_expand, 1, 1, "z"); }) << QByteArray("zint total;")
                               << QByteArray("int main(void)");
    QTest::newRow("Enter") << Action([this] {
      QTest::mouseClick(text(m_expand), Qt::LeftButton, {}, cell(5, 1));
      QTest::keyClick(view(m_expand), Qt::Key_Return);
    }) << QByteArray("int ") << QByteArray("total;");
    QTest::newRow("paste") << Action([this] {
      QGuiApplication::clipboard()->setText(QStringLiteral("long "));
      QTest::mouseClick(text(m_expand), Qt::LeftButton, {}, cell(5, 1));
      QTest::keyClick(view(m_expand), Qt::Key_Insert, Qt::ShiftModifier);
    }) << QByteArray("int long total;") << QByteArray("int main(void)");
    QTest::newRow("one-character Delete") << Action([this] {
      QTest::mouseClick(text(m_expand), Qt::LeftButton, {}, cell(1, 1));
      QTest::keyClick(view(m_expand), Qt::Key_Delete);
    }) << QByteArray("nt total;") << QByteArray("int main(void)");
    QTest::newRow("replace") << Action([this] {
      QTest::keyClick(view(m_expand), Qt::Key_F6);
      QWidget* dialog = shownTopLevel("301");
      QVERIFY(dialog != nullptr);
      QTest::mouseClick(control<QRadioButton>(dialog, "305"), Qt::LeftButton);
      control<QComboBox>(dialog, "302")->setEditText(QStringLiteral("main"));
      QTest::mouseClick(control<QPushButton>(dialog, "303"), Qt::LeftButton);
      control<QLineEdit>(dialog, "311")->setText(QStringLiteral("start"));
      QTest::mouseClick(control<QPushButton>(dialog, "310"), Qt::LeftButton);
    }) << QByteArray("int total;") << QByteArray("int start(void)");
    QTest::newRow("backout") << Action([this] {
      // A deletion, saved, then backed out: only the backout can have marked the document.
      QTest::mouseClick(text(m_expand), Qt::LeftButton, {}, cell(1, 2));
      QTest::keyClick(view(m_expand), Qt::Key_Delete);
      saveThrough(m_expand);
      QVERIFY(!modified(m_parent) && !modified(m_expand));
      view(m_expand)->setFocus();
      QTest::keyClick(view(m_expand), Qt::Key_B, Qt::ControlModifier);
    }) << QByteArray("int total;") << QByteArray("int main(void)");
  }
  void everyEditThroughTheExpandViewMarksTheDocument()
  {
    QFETCH(Action, edit);
    QFETCH(QByteArray, record1);
    QFETCH(QByteArray, record2);
    openParentAndExpandView();
    edit();
    QCOMPARE(recordText(ViewSlots[m_parent], 0), record1);
    QCOMPARE(recordText(ViewSlots[m_parent], 1), record2);
    QVERIFY(modified(m_expand));
    QVERIFY(modified(m_parent));
  }

  // Save writes the view the dialog was opened for, though another view is active by then; once
  // that view is closed, Save says so and writes nothing.
  void saveFileSavesTheViewItWasOpenedFor()
  {
    const QString pathA = writeFile("a.txt", "alpha\n");
    const QString pathB = writeFile("b.txt", "beta\n");
    const int a = openShown(pathA, 0);
    const int b = openShown(pathB, 0);
    QVERIFY(a >= 0 && b >= 0 && a != b);
    typeAt(a, 1, 1, "A");
    typeAt(b, 1, 1, "B");

    saveThrough(a, [&] { QTest::mouseClick(text(b), Qt::LeftButton, {}, cell(1, 1)); });
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(fileBytes(pathA), QByteArray("Aalpha\n"));
    QCOMPARE(fileBytes(pathB), QByteArray("beta\n"));
    QVERIFY(!modified(a));
    QVERIFY(modified(b));

    m_answers = {223};
    saveThrough(b, [&] { frame(b)->close(); });
    QCOMPARE(m_boxes, (QStringList{"prompt|" + pathB + "|Tavix",
                                   QString("info|") + SaveFileDialog::ViewClosedText + "|Tavix"}));
    QCOMPARE(fileBytes(pathB), QByteArray("beta\n"));
    QCOMPARE(fileBytes(pathA), QByteArray("Aalpha\n"));
  }

  // Edit Line opened on record 2 replaces that record at Modify, after the cursor went elsewhere
  // and a record was added above it; it refuses, keeping its text, once the record or the view
  // is gone.
  void editLineModifiesTheRecordItWasOpenedFor()
  {
    m_path = writeFile("lines.txt", "one\ntwo\nthree\nfour\nfive\nsix\n");
    const int s = openShown(m_path, 0);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    const auto openEditLine = [&](int row) -> QWidget* {
      QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(1, row));
      QTest::keyClick(view(s), Qt::Key_E, Qt::ControlModifier);
      return shownTopLevel("1200");
    };

    QPointer<QWidget> dialog = openEditLine(2);
    QVERIFY(dialog != nullptr);
    auto* entry = control<QPlainTextEdit>(dialog, "1204");
    QCOMPARE(entry->toPlainText(), QStringLiteral("two"));
    QTest::keyClicks(entry, "TWO");
    // Enter at the start of record 1 adds a record above; the cursor ends on record 4.
    view(s)->setFocus();
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(1, 1));
    QTest::keyClick(view(s), Qt::Key_Return);
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(2, 4));
    QCOMPARE(slot.markRecord, 4);
    QTest::mouseClick(control<QPushButton>(dialog, "1201"), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());
    QCOMPARE(savedForm(slot), QByteArray("\none\nTWO\nthree\nfour\nfive\nsix\n"));
    QVERIFY(m_boxes.isEmpty());

    // An area from record 2 to the first character of record 5 takes "one", "TWO" and "three"
    // away: the dialog on "TWO" has nothing left to change.
    dialog = openEditLine(3);
    QVERIFY(dialog != nullptr);
    entry = control<QPlainTextEdit>(dialog, "1204");
    QCOMPARE(entry->toPlainText(), QStringLiteral("TWO"));
    QTest::keyClicks(entry, "gone");
    view(s)->setFocus();
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(1, 2));
    for (int i = 0; i < 3; ++i)
      QTest::keyClick(view(s), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view(s), Qt::Key_Delete);
    const QByteArray afterDelete("\nour\nfive\nsix\n");
    QCOMPARE(savedForm(slot), afterDelete);
    QTest::mouseClick(control<QPushButton>(dialog, "1201"), Qt::LeftButton);
    QCOMPARE(m_boxes, QStringList{QString("info|") + EditLineDialog::RecordGoneText + "|Warning"});
    QCOMPARE(savedForm(slot), afterDelete);
    QVERIFY(dialog->isVisible());
    QCOMPARE(entry->toPlainText(), QStringLiteral("gone"));
    QTest::mouseClick(control<QPushButton>(dialog, "1202"), Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull() || !dialog->isVisible());

    // The view closed and another file opened in its slot: nothing of that one changes.
    m_boxes.clear();
    dialog = openEditLine(1);
    QVERIFY(dialog != nullptr);
    QTest::keyClicks(control<QPlainTextEdit>(dialog, "1204"), "other");
    m_answers = {223};
    frame(s)->close();
    QCOMPARE(m_boxes, QStringList{prompt()});
    QVERIFY(!slot.inUse());
    const int b = openInFocusedView(writeFile("b.txt", "beta\n"), 0);
    QCOMPARE(b, s);
    m_boxes.clear();
    QTest::mouseClick(control<QPushButton>(dialog, "1201"), Qt::LeftButton);
    QCOMPARE(m_boxes, QStringList{QString("info|") + EditLineDialog::ViewClosedText + "|Warning"});
    QCOMPARE(savedForm(ViewSlots[b]), QByteArray("beta\n"));
    QVERIFY(!modified(b));
  }
};

QTEST_MAIN(DocumentModifiedTest)
#include "document_modified_test.moc"
