// Navigation from the keyboard, offscreen with real keys: F11 opens what a double click on the
// word at the cursor opens, F9 isolates that word as a click does, and Alt+Left and Alt+Right go
// back and forward through the places navigation moved to, across views. The files are the
// include fixtures.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>

#include "dialog_fixture.h"

#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "settings/user_settings.h"

namespace {
const QString Data = QStringLiteral(TAVIX_TEST_DATA "/include");
}

class NavigationKeysTest : public QObject, public DialogFixture {
  Q_OBJECT

  int slotsInUse() const
  {
    int n = 0;
    for (const ViewSlot& slot : ViewSlots)
      n += slot.inUse() ? 1 : 0;
    return n;
  }
  // The slot of the view that is at the front, or -1.
  int front()
  {
    QMdiSubWindow* frame = m_window->client()->activeSubWindow();
    const auto slot = frame != nullptr ? slotOfClient(frame->widget()) : std::nullopt;
    return slot ? *slot : -1;
  }
  // The widget that has the keyboard: keys go where a user's keys would.
  QWidget* focused() { return QApplication::focusWidget(); }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    QWidget* target = focused();
    QVERIFY(target != nullptr);
    QTest::keyClick(target, k, modifiers);
  }
  // Moves the cursor of view `s`, which has the keys, with the arrow keys.
  void cursorTo(int s, int record, int column)
  {
    const ViewSlot& slot = ViewSlots[s];
    for (int i = 0; i < 100 && slot.markRecord != record; ++i)
      key(slot.markRecord < record ? Qt::Key_Down : Qt::Key_Up);
    for (int i = 0; i < 300 && slot.markColumn != column; ++i)
      key(slot.markColumn < column ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(slot.markRecord, record);
    QCOMPARE(slot.markColumn, column);
  }
  QByteArray label() const { return QByteArray(IsolatedLabel.text, IsolatedLabel.length); }

private slots:
  void init()
  {
    resetIsolatedLabel();
    ::setenv("INCLUDE", TAVIX_TEST_DATA "/include/sys", 1);
    QVERIFY(startMainWindow());
  }

  void cleanup()
  {
    stopMainWindow();
    ::unsetenv("INCLUDE");
  }

  void f11OpensTheDefinitionAndAltLeftComesBack()
  {
    const int s = openInFocusedView(Data + "/main.c", 5);
    QVERIFY(s >= 0);
    QTRY_VERIFY(text(s)->height() > 8 * 14);
    // Record 7 is "  total = twice(deep_value());"; twice is defined in record 11. The view is
    // scrolled one record down first, so that coming back has a record to come back to.
    key(Qt::Key_F8);
    const int top = ViewSlots[s].topRecord;
    QVERIFY(top > 1);
    cursorTo(s, 7, 12);
    key(Qt::Key_F11);
    QCOMPARE(label(), QByteArray("twice"));
    QCOMPARE(slotsInUse(), 2);
    const int expand = front();
    QVERIFY(expand >= 0 && expand != s);
    QVERIFY(ViewSlots[expand].has(ExpandView));
    QCOMPARE(ViewSlots[expand].topRecord, 11);
    QVERIFY(m_boxes.isEmpty());

    // The expand view has the keys now; Alt+Left brings the view it came from back to the front,
    // at its record, with its cursor where it was.
    QCOMPARE(focused(), static_cast<QWidget*>(view(expand)));
    key(Qt::Key_End);
    key(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(front(), s);
    QCOMPARE(focused(), static_cast<QWidget*>(view(s)));
    QCOMPARE(ViewSlots[s].topRecord, top);
    QCOMPARE(ViewSlots[s].markRecord, 7);
    QCOMPARE(ViewSlots[s].markColumn, 12);
    // Alt+Right goes forward again, to where the expand view was left.
    key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(front(), expand);
    QCOMPARE(ViewSlots[expand].topRecord, ViewSlots[expand].recordCount);
    // Nothing lies further ahead: the view stays.
    key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(front(), expand);

    // A view closed is passed over: with the expand view gone, there is nowhere to go.
    static_cast<QWidget*>(ViewSlots[expand].frame)->close();
    QTRY_COMPARE(slotsInUse(), 1);
    view(s)->setFocus();
    key(Qt::Key_Right, Qt::AltModifier);
    key(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(front(), s);
    QCOMPARE(ViewSlots[s].topRecord, top);
    QVERIFY(m_boxes.isEmpty());
  }

  void f9IsolatesTheWordForTheCrossReferenceAndItsChoiceIsAPlace()
  {
    const int s = openInFocusedView(Data + "/main.c", 5);
    QVERIFY(s >= 0);
    QTRY_VERIFY(text(s)->height() > 8 * 14);
    // Record 3 is "int total;".
    cursorTo(s, 3, 6);
    key(Qt::Key_F9);
    QCOMPARE(label(), QByteArray("total"));
    QCOMPARE(ViewSlots[s].labelRecord, 2);
    QCOMPARE(ViewSlots[s].labelColumn, 6);
    QCOMPARE(slotsInUse(), 1);  // F9 opens nothing
    // On a separator there is no usable label.
    key(Qt::Key_Right, Qt::NoModifier);
    key(Qt::Key_Right, Qt::NoModifier);
    key(Qt::Key_Right, Qt::NoModifier);
    key(Qt::Key_Right, Qt::NoModifier);
    key(Qt::Key_F9);
    QVERIFY(!IsolatedLabel.usable());
    key(Qt::Key_Left);
    key(Qt::Key_F9);
    QCOMPARE(label(), QByteArray("total"));

    // Ctrl+x lists the references of the label F9 isolated; choosing one moves the view.
    key(Qt::Key_X, Qt::ControlModifier);
    auto* list = qobject_cast<QListView*>([] {
      QWidget* dialog = shownTopLevel(QStringLiteral("950"));
      return dialog != nullptr ? dialog->findChild<QAbstractItemView*>(QStringLiteral("951")) : nullptr;
    }());
    QVERIFY(list != nullptr);
    QCOMPARE(list->model()->rowCount(), 3);
    doubleClickListed(list, list->model()->index(2, 0).data().toString());
    QCOMPARE(ViewSlots[s].topRecord, 8);

    // Alt+Left puts the view back at the top it had; Alt+Right goes to the choice again.
    view(s)->activateWindow();
    view(s)->setFocus();
    key(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(ViewSlots[s].topRecord, 1);
    QCOMPARE(ViewSlots[s].markRecord, 3);
    key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(ViewSlots[s].topRecord, 8);
  }

  void gotoAndLocateAreStepsBack()
  {
    const int s = openInFocusedView(Data + "/main.c", 5);
    QVERIFY(s >= 0);
    QTRY_VERIFY(text(s)->height() > 8 * 14);
    key(Qt::Key_F6);
    QWidget* dialog = shownTopLevel(QStringLiteral("301"));
    QVERIFY(dialog != nullptr);
    auto* argument = dialog->findChild<QComboBox*>(QStringLiteral("302"));
    QTest::keyClicks(argument->lineEdit(), "12");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("307")), Qt::LeftButton);
    QCOMPARE(ViewSlots[s].topRecord, 12);
    // A locate from there: 'return' is next found in record 13.
    key(Qt::Key_F6);
    dialog = shownTopLevel(QStringLiteral("301"));
    QVERIFY(dialog != nullptr);
    argument = dialog->findChild<QComboBox*>(QStringLiteral("302"));
    argument->lineEdit()->clear();
    QTest::keyClicks(argument->lineEdit(), "return");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("303")), Qt::LeftButton);
    QCOMPARE(ViewSlots[s].topRecord, 13);
    dialog->close();

    view(s)->activateWindow();
    view(s)->setFocus();
    key(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(ViewSlots[s].topRecord, 12);
    key(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(ViewSlots[s].topRecord, 1);
    key(Qt::Key_Right, Qt::AltModifier);
    key(Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(ViewSlots[s].topRecord, 13);
  }

  void f11OpensIncludesAndCollapsesAndRestoresPairs()
  {
    m_window->runCommand(404);
    QCOMPARE(UserSettings.include, int16_t{1});
    const int s = openInFocusedView(Data + "/main.c", 5);
    QVERIFY(s >= 0);
    QTRY_VERIFY(text(s)->height() > 8 * 14);
    // Record 1 is '#include "level1.h"': F11 opens the file it names, and Alt+Left comes back.
    cursorTo(s, 1, 4);
    key(Qt::Key_F11);
    QCOMPARE(slotsInUse(), 2);
    const int included = front();
    QVERIFY(included >= 0 && included != s);
    QCOMPARE(QString::fromStdString(std::string(ViewSlots[included].fileName())), Data + "/level1.h");
    key(Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(front(), s);

    // Record 6 is "{": F11 there collapses the block, and F11 on its marker restores it.
    cursorTo(s, 6, 1);
    key(Qt::Key_F11);
    QVERIFY(ViewSlots[s].has(PairCollapsed));
    QCOMPARE(ViewSlots[s].collapsedFrom, 5);
    key(Qt::Key_Down);  // into the records behind the marker
    key(Qt::Key_F11);
    QVERIFY(!ViewSlots[s].has(PairCollapsed));
    QCOMPARE(slotsInUse(), 2);
    QVERIFY(m_boxes.isEmpty());
  }
};

QTEST_MAIN(NavigationKeysTest)
#include "navigation_keys_test.moc"
