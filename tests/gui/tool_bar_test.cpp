// The tool bar window, its buttons and balloons, and the tool commands run through it.

#include <QGuiApplication>
#include <QMdiArea>
#include <QPainter>
#include <QScreen>
#include <cstring>
#include <QMdiSubWindow>
#include <QtTest>

#include "main_window_fixture.h"
#include "settings/qt/pictures.h"
#include "tools/qt/balloon_window.h"
#include "tools/qt/tool_bar.h"
#include "tools/qt/tool_bar_button.h"
#include "tools/qt/tool_bar_window.h"
#include "tools/qt/tool_menu.h"
#include "app/command_line.h"
#include <QMenuBar>
#include <QToolBar>
#include "view/backout_store.h"
#include "view/record_edits.h"

// Drives a real main window through menu commands and mouse events, and checks the tool bar in its
// two forms: a separate window of buttons, or a strip inside the main window. Command 406 switches
// either form on or off, and UserSettings.toolMenu decides which one appears. Each test starts
// with a fresh main window from init() and loses it in cleanup(), but settings, Layout, ViewSlots,
// Start and BackoutStore are globals that the tests and the program share. Settings that shape the
// tool bar therefore have to be in place before command 406 or buildToolMenu() reads them.
class ToolBarTest : public QObject, private MainWindowFixture {
  Q_OBJECT

  QString writeFile(const QString& name, const QByteArray& text = "int main;\n")
  {
    // The call is qualified because this overload hides the fixture's function of the same name;
    // unqualified, it would call itself without end.
    return MainWindowFixture::writeFile(name, text);
  }

  // The cast is not checked at run time, so `slot` must be that of an open view.
  QMdiSubWindow* frameOf(int slot) { return static_cast<QMdiSubWindow*>(ViewSlots[slot].frame); }

  // Makes the view of `slot` the one that the next commands work on. Activation reaches the
  // program through window events, so this waits until Layout.ActiveView names the view's client.
  void activate(int slot)
  {
    m_window->client()->setActiveSubWindow(frameOf(slot));
    frameOf(slot)->widget()->setFocus();
    QTRY_COMPARE(Layout.ActiveView, ViewSlots[slot].client);
  }

  // The tool bar window as the Options menu's "Tool bar" shows it.
  ToolBarWindow* showToolBarWindow()
  {
    // With toolMenu at 0, command 406 brings up the separate window instead of the strip. The
    // command is a toggle, so the tool bar has to be off when this is called. Sizes and buttons
    // set in UserSettings beforehand take effect here.
    UserSettings.toolMenu = 0;
    m_window->runCommand(406);
    ToolBarWindow* window = ToolBar::current()->window();
    if (window != nullptr)
      window->show();
    return window;
  }

  // Gives the text of each record of a view in order. A record that yields no text appears as "?",
  // so a comparison fails on it visibly instead of the list getting shorter.
  QStringList recordTexts(int slot)
  {
    QStringList texts;
    for (int32_t i = 0; i < ViewSlots[slot].recordCount; ++i)
      texts << QString::fromStdString(editedText(ViewSlots[slot], i, false).value_or("?"));
    return texts;
  }

private slots:
  void init()
  {
    QVERIFY(startMainWindow());
    // The backout store is global and outlives a main window, so text deleted in one test could
    // otherwise be backed out in the next.
    releaseBackoutStore();
  }

  void cleanup() { stopMainWindow(); }

  void theDefaultToolBarWindowIsARowThatFitsItsButtons()
  {
    ToolBarWindow* bar = showToolBarWindow();
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->windowTitle(), QStringLiteral("Tavix Tool bar"));
    QVERIFY(bar->horizontal());
    const ToolSystemValues v;
    // The saved height of 74 is that of the whole frame, so the square buttons get what the title
    // bar and two borders leave. With a title bar of 20 and borders of 1, s is 52 and the frame is
    // 2 + 18 * 52 = 938 wide.
    const int s = 74 - v.titleBarHeight - 2 * v.borderHeight;
    QCOMPARE(bar->buttonSide(), s);
    QCOMPARE(UserSettings.swpTool.cx, 2 * v.borderWidth + 18 * s);
    QCOMPARE(UserSettings.swpTool.cy, 74);
    const QList<ToolBarButton*> buttons = bar->buttons();
    QCOMPARE(buttons.size(), 18);
    for (int i = 0; i < 18; ++i) {
      QCOMPARE(buttons[i]->commandId(), ToolButtonCatalogue[static_cast<size_t>(i)].commandId);
      QCOMPARE(buttons[i]->geometry(), QRect(i * s, 0, s, s));
    }
    // The widget's own size has no title bar or borders in it, unlike swpTool, which counts both.
    QCOMPARE(bar->size(), QSize(18 * s, s));
    QVERIFY(m_window->commandAction(406)->isChecked());

    // Closing the window turns the tool bar off.
    bar->close();
    // Closing by the window itself has to end in the same state as command 406: the setting off
    // and the menu item unchecked.
    QCOMPARE(UserSettings.toolBar, int16_t{0});
    QVERIFY(!m_window->commandAction(406)->isChecked());
  }

  void aSavedSizeHigherThanWideGivesAColumnFromTheTop()
  {
    // A height greater than the width selects the column. The width then fixes the button side and
    // is kept, while the height is worked out anew: with borders of 1 the side is 38, and 400
    // becomes 18 * 38 + 2 plus the title bar.
    UserSettings.swpTool.cx = 40;
    UserSettings.swpTool.cy = 400;
    ToolBarWindow* bar = showToolBarWindow();
    QVERIFY(bar != nullptr);
    QVERIFY(!bar->horizontal());
    const ToolSystemValues v;
    const int s = 40 - 2 * v.borderWidth;
    QCOMPARE(bar->buttonSide(), s);
    QCOMPARE(UserSettings.swpTool.cy, 18 * s + 2 * v.borderWidth + v.titleBarHeight);
    QCOMPARE(UserSettings.swpTool.cx, 40);
    const QList<ToolBarButton*> buttons = bar->buttons();
    QCOMPARE(buttons.first()->commandId(), 871);
    for (int i = 0; i < buttons.size(); ++i)
      QCOMPARE(buttons[i]->geometry(), QRect(0, i * s, s, s));
  }

  void tabPressedTwiceSwitchesItsPictureAndCheckMarkBack()
  {
    ToolBarWindow* bar = showToolBarWindow();
    // The pictures are compared pixel by pixel from a grab, so the window must be on the screen
    // with its final layout first.
    QVERIFY(QTest::qWaitForWindowExposed(bar));
    ToolBarButton* tab = bar->button(877);
    QVERIFY(tab != nullptr);
    // What the button shows, against the picture drawn at its size.
    const auto shows = [](QWidget* button, int picture) {
      // Builds the expected image the way the button should look: window colour behind, picture on
      // top. Both images are RGB32, since images of different formats never compare equal. The
      // QPainter is a temporary, so painting has ended before the comparison.
      QImage expected(button->size(), QImage::Format_RGB32);
      expected.fill(button->palette().color(QPalette::Window));
      QPainter(&expected).drawPixmap(0, 0, loadPicture(picture, button->size()));
      return button->grab().toImage().convertToFormat(QImage::Format_RGB32) == expected;
    };
    QVERIFY(shows(tab, 268));
    QTest::mouseClick(tab, Qt::LeftButton);
    QVERIFY(shows(tab, 272));
    QVERIFY(m_window->commandAction(401)->isChecked());
    QTest::mouseClick(tab, Qt::LeftButton);
    QVERIFY(shows(tab, 268));
    QVERIFY(!m_window->commandAction(401)->isChecked());

    // Include follows its menu item the same way.
    QVERIFY(shows(bar->button(878), 260));
    // Here the change comes from the menu command and not from a click, which shows that the
    // button follows the state and does not merely flip its own picture.
    m_window->runCommand(404);
    QVERIFY(shows(bar->button(878), 261));
  }

  void tileThroughTheToolBarGivesThreeColumnsAndTwoRows()
  {
    for (int i = 0; i < 5; ++i)
      m_window->openFile(writeFile(QStringLiteral("view%1.c").arg(i)), 5);
    // View 1 is made active on purpose: the tiles are still expected in slot order, with view 0 in
    // the first cell.
    activate(1);
    ToolBarWindow* bar = showToolBarWindow();
    QVERIFY(bar != nullptr && QTest::qWaitForWindowExposed(bar));
    QTest::mouseClick(bar->button(876), Qt::LeftButton);
    const QRect client = m_window->client()->viewport()->rect();
    // Five views need a grid of 3 by 2, whose sixth cell stays empty. The division drops the
    // remainder: a client 800 wide gives tiles of 266 and leaves 2 pixels free at the right.
    const int w = client.width() / 3;
    const int h = client.height() / 2;
    const QPoint origins[5] = {{0, 0}, {w, 0}, {2 * w, 0}, {0, h}, {w, h}};
    for (int i = 0; i < 5; ++i)
      QCOMPARE(frameOf(i)->geometry(), QRect(origins[i], QSize(w, h)));
    QCOMPARE(Layout.ArrangeMode, 1);
    QCOMPARE(Layout.ClientWidth, client.width());
  }

  void backoutTwiceAfterOneDeleteInsertsTheTextTwice()
  {
    m_window->openFile(writeFile(QStringLiteral("edit.c"), "abcdef\nsecond\n"), 5);
    activate(0);
    ViewSlot& slot = ViewSlots[0];
    // Marks count from 1 and include their end, so columns 2 to 3 of record 1 are "bc", and
    // deleting them turns "abcdef" into "adef".
    slot.markRecord = 1;
    slot.markColumn = 2;
    slot.markEndRecord = 1;
    slot.markEndColumn = 3;
    slot.set(AreaMarked, true);
    m_window->runCommand(885);
    QCOMPARE(recordTexts(0), (QStringList{"adef", "second"}));
    // Backout inserts the whole record as it was before the delete, above the changed one, and
    // does not replace it. The store is not used up by this, so the second run inserts "abcdef"
    // again.
    m_window->runCommand(888);
    m_window->runCommand(888);
    QCOMPARE(recordTexts(0), (QStringList{"abcdef", "abcdef", "adef", "second"}));
  }

  void structureAndCommentsOnAProfileLanguageAreRefused()
  {
    m_window->openFile(writeFile(QStringLiteral("prof.xyz")), 7);
    activate(0);
    // Sets the language directly, so the refusal does not depend on what opening a .xyz file made
    // of it.
    ViewSlots[0].language = 7;
    m_window->runCommand(872);
    m_window->runCommand(881);
    // Each box is recorded as kind, text and title joined by "|"; the title is empty here. The
    // order shows that each command gave its own refusal.
    QCOMPARE(m_boxes, (QStringList{"info|Structure not supported for this language.|",
                                   "info|Comment suppression not supported for this language.|"}));
    QVERIFY(!ViewSlots[0].has(CommentsSuppressed));
  }

  void theBalloonOfTheLastButtonOfARowHasItsTailOnTheRight()
  {
    ToolBarWindow* bar = showToolBarWindow();
    QVERIFY(QTest::qWaitForWindowExposed(bar));
    ToolBarButton* last = bar->buttons().last();
    // A balloon lives only while the right button is held: the press creates it and the release
    // removes it, so every check has to come between the two.
    QTest::mousePress(last, Qt::RightButton);
    BalloonWindow* balloon = BalloonWindow::current();
    QVERIFY(balloon != nullptr);
    QCOMPARE(balloon->text(), QStringLiteral("Backout"));
    QVERIFY(balloon->tailOnRight());
    QCOMPARE(balloon->size(), QSize(160, 80));
    // It ends at the tool bar's right edge, just above the bar.
    const ToolSystemValues v;
    // QRect::right() is the last pixel inside, hence the - 1. With the frame at x 100, a bar 936
    // wide and borders of 1, the balloon ends at 100 + 936 + 2 - 1 = 1037.
    QCOMPARE(balloon->geometry().right(), bar->frameGeometry().x() + bar->width() + 2 * v.borderWidth - 1);
    QTest::mouseRelease(last, Qt::RightButton);
    QVERIFY(BalloonWindow::current() == nullptr);

    QTest::mousePress(bar->buttons().first(), Qt::RightButton);
    QVERIFY(BalloonWindow::current() != nullptr);
    QCOMPARE(BalloonWindow::current()->text(), QStringLiteral("Hide records"));
    QVERIFY(!BalloonWindow::current()->tailOnRight());
    QTest::mouseRelease(bar->buttons().first(), Qt::RightButton);
  }

  void theFirstPaintShowsTheToolBarWindowThatWasOnAtStart()
  {
    // init() has already started a window, and this test needs one built with the tool bar on from
    // the start. The settings and Start.ToolBarAtStart are set before the new MainWindow exists,
    // because its first paint acts on them.
    stopMainWindow();
    resetUserSettings();
    UserSettings.toolBar = 1;
    UserSettings.toolMenu = 0;
    Start.ToolBarAtStart = true;
    m_store = std::make_unique<IniSettingsStore>(m_dir.filePath("start.ini"));
    m_window = std::make_unique<MainWindow>(*m_store);
    m_window->show();
    // The tool bar window is made after show() returns, while events are handled, so the pointer
    // has to be waited for. The flag is cleared once it has been acted on, so later paints do not
    // repeat the start.
    QTRY_VERIFY(ToolBar::current()->window() != nullptr);
    QVERIFY(!Start.ToolBarAtStart);
    QVERIFY(m_window->commandAction(406)->isChecked());
    QTRY_VERIFY(ToolBar::current()->window()->isVisible());

    // At exit its place is the saved one.
    ToolBar::current()->window()->move(120, 80);
    // Copies the window's present place into UserSettings.swpTool. The comparison uses the real
    // frame position, as a window manager may not honour move() to the pixel.
    QVERIFY(ToolBar::current()->storeWindowPlace());
    QCOMPARE(UserSettings.swpTool.x, ToolBar::current()->window()->frameGeometry().x());
  }

  void pressedButtonsAreInvertedAndTheFocusedOneFramedInGreen()
  {
    ToolBarWindow* bar = showToolBarWindow();
    QVERIFY(QTest::qWaitForWindowExposed(bar));
    ToolBarButton* button = bar->button(876);
    // The focus frame lies a quarter of the side inside the button. For a side of 52, its corners
    // are at 13 and 38, and pixel 12 is already outside it.
    const int q = button->width() / 4;
    // Taken before the button gets the focus, as the reference for both the frame and the pressed
    // picture.
    const QImage plain = button->grab().toImage();
    QVERIFY(plain.pixelColor(q, q) != QColor(0, 255, 0));
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    const QImage framed = button->grab().toImage();
    QCOMPARE(framed.pixelColor(q, q), QColor(0, 255, 0));
    QCOMPARE(framed.pixelColor(button->width() - 1 - q, button->height() - 1 - q), QColor(0, 255, 0));
    QVERIFY(framed.pixelColor(q - 1, q - 1) != QColor(0, 255, 0));
    button->setDown(true);
    const QImage pressed = button->grab().toImage();
    QVERIFY(pressed.pixelColor(q, q) != QColor(0, 255, 0));
    // Pressed, the picture is drawn inverted: most of its pixels change.
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x)
        changed += pressed.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    // More than half the pixels must differ, which the thin focus frame alone could not bring
    // about.
    QVERIFY2(changed > plain.width() * plain.height() / 2, qPrintable(QString::number(changed)));
    button->setDown(false);
  }

  void theToolMenuSitsUnderTheActionBarAndRunsItsItems()
  {
    UserSettings.toolMenu = 1;
    ToolBar* toolBar = ToolBar::current();
    // Not built in this run: switching the tool bar on shows no tool menu.
    m_window->runCommand(406);
    QVERIFY(m_window->findChild<ToolMenu*>() == nullptr);
    // Switches the tool bar off again, so that the strip is built while it is off and has to stay
    // hidden until the next 406.
    m_window->runCommand(406);
    toolBar->buildToolMenu();
    ToolMenu* menu = toolBar->toolMenu();
    QVERIFY(menu != nullptr);
    QVERIFY(!menu->isVisibleTo(m_window.get()));
    m_window->runCommand(406);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->itemCount(), 18);
    QCOMPARE(menu->itemSide(), 40);
    // One row of items 40 high, with one pixel above it and one below.
    QCOMPARE(menu->height(), 42);
    const QPoint menuTop = menu->mapTo(m_window.get(), QPoint(0, 0));
    const QRect actionBar = m_window->menuBar()->geometry();
    QVERIFY(menuTop.y() >= actionBar.bottom());
    // The strip takes room of its own: the central widget begins below it and is not covered.
    QVERIFY(m_window->centralWidget()->geometry().top() >= menuTop.y() + menu->height());

    // Tab is the seventh item.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(6).center());
    QCOMPARE(UserSettings.tab, int16_t{1});
    QVERIFY(m_window->commandAction(401)->isChecked());
    m_window->runCommand(404);
    // Items count from 0, so 7 is Include, the eighth; its picture changes from 260 to 261 with
    // command 404, as on the button of the separate window.
    QCOMPARE(menu->pictureId(7), 261);

    const QPoint on = menu->itemRect(4).center();
    QTest::mousePress(menu, Qt::RightButton, {}, on);
    BalloonWindow* balloon = BalloonWindow::current();
    QVERIFY(balloon != nullptr);
    QCOMPARE(balloon->text(), QStringLiteral("Cascade"));
    QVERIFY(!balloon->tailOnRight());
    // Its tail at the pointer, as far as the screen's top lets it.
    QCOMPARE(balloon->geometry().left() + 40, menu->mapToGlobal(on).x());
    // The balloon normally ends at the pointer. When the pointer is nearer to the top than the
    // balloon is high, the balloon starts at 0 instead: for a height of 80 and a pointer at y 60,
    // its bottom is at 80.
    QCOMPARE(balloon->geometry().bottom() + 1, std::max(menu->mapToGlobal(on).y(), int(BalloonHeight)));
    QTest::mouseRelease(menu, Qt::RightButton, {}, on);
    QVERIFY(BalloonWindow::current() == nullptr);
    const QPoint last = menu->itemRect(17).center();
    QTest::mousePress(menu, Qt::RightButton, {}, last);
    QVERIFY(BalloonWindow::current() != nullptr);
    QCOMPARE(BalloonWindow::current()->text(), QStringLiteral("Backout"));
    QTest::mouseRelease(menu, Qt::RightButton, {}, last);

    // Off removes the strip at once.
    m_window->runCommand(406);
    QTRY_VERIFY(!menu->isVisible());
  }

  void aToolMenuBuiltWhileShownGoesWhenTheToolBarIsTurnedOff()
  {
    // The tool bar already counts as on when the strip is built, so buildToolMenu() itself has to
    // show it, with no command 406 in between. The command that follows then switches it off.
    UserSettings.toolBar = 1;
    UserSettings.toolMenu = 1;
    ToolBar* toolBar = ToolBar::current();
    toolBar->buildToolMenu();
    QTRY_VERIFY(toolBar->toolMenu()->isVisible());
    // The items stay in the strip, none in an overflow menu of their own.
    QCOMPARE(toolBar->toolMenu()->window(), m_window.get());
    m_window->runCommand(406);
    QTRY_VERIFY(!toolBar->toolMenu()->isVisible());
  }

  void theProgramsEndKeepsTheToolBarPlaceAndReleasesTheBackoutBuffer()
  {
    m_window->openFile(writeFile(QStringLiteral("end.c"), "abcdef\n"), 5);
    activate(0);
    ViewSlot& slot = ViewSlots[0];
    slot.markRecord = slot.markEndRecord = 1;
    slot.markColumn = 1;
    slot.markEndColumn = 2;
    slot.set(AreaMarked, true);
    m_window->runCommand(885);
    QVERIFY(BackoutStore.text != nullptr);
    ToolBarWindow* bar = showToolBarWindow();
    QVERIFY(bar != nullptr);
    // The delete left the view modified; clearing the flag lets the close go through without an
    // unsaved document in the way.
    slot.set(Modified, false);
    m_window->close();
    QVERIFY(BackoutStore.text == nullptr);
    // An empty store is marked by both a null text and an index of -1.
    QCOMPARE(BackoutStore.firstIndex, -1);
    const std::optional<std::vector<uint8_t>> place = m_store->readData("swp_Tool");
    QVERIFY(place.has_value());
    // The size is checked before the memcpy below, which would otherwise read past a shorter
    // block. Copying into a record also avoids reading the bytes through a pointer of the wrong
    // type.
    QCOMPARE(place->size(), sizeof(WindowPositionRecord));
    WindowPositionRecord stored{};
    std::memcpy(&stored, place->data(), sizeof stored);
    QCOMPARE(stored.cx, UserSettings.swpTool.cx);
    QCOMPARE(stored.cy, 74);
  }

  void theToolMenuShowsEveryItemAtTheDefaultWidth()
  {
    UserSettings.toolBar = 1;
    UserSettings.toolMenu = 1;
    m_window->resize(UserSettings.mainW, UserSettings.mainH);
    ToolBar* toolBar = ToolBar::current();
    toolBar->buildToolMenu();
    ToolMenu* menu = toolBar->toolMenu();
    QTRY_VERIFY(menu->isVisible());
    // Makes sure the case under test is really there: the strip is narrower than its 18 items in
    // one row, 720 pixels for a side of 40, so they must wrap.
    QTRY_VERIFY(menu->width() < 18 * menu->itemSide());
    // The part of the strip that lies inside the main window. An item cut off by the window's edge
    // falls outside this rectangle and fails the check below.
    const QRect shown = QRect(menu->mapTo(m_window.get(), QPoint(0, 0)), menu->size()) & m_window->rect();
    for (int i = 0; i < menu->itemCount(); ++i)
      QVERIFY2(shown.contains(QRect(menu->mapTo(m_window.get(), menu->itemRect(i).topLeft()), menu->itemRect(i).size())),
               qPrintable(QString::number(i)));
    // Backout, in the second row, is reached by a click there.
    QCOMPARE(menu->itemRect(17).top(), 1 + menu->itemSide());
    QTest::mousePress(menu, Qt::RightButton, {}, menu->itemRect(17).center());
    QVERIFY(BalloonWindow::current() != nullptr);
    QCOMPARE(BalloonWindow::current()->text(), QStringLiteral("Backout"));
    QTest::mouseRelease(menu, Qt::RightButton, {}, menu->itemRect(17).center());
    // Tab, seventh in the first row, still works from its place.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(6).center());
    QCOMPARE(UserSettings.tab, int16_t{1});
  }

  void theToolBarWindowComesBackWhereItWasOnTheScreen()
  {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const struct {
      // A default QSize is invalid, which marks the case without a resize. The other case makes
      // the inside as high as the screen, so that title bar and borders no longer fit.
      QSize resized;  // the window resized by the user, or as it is
    } cases[] = {{QSize()}, {QSize(300, screen.height())}};
    for (const auto& c : cases) {
      // Ends the window of init() or of the previous round, so both cases begin with a new one.
      stopMainWindow();
      QVERIFY(startMainWindow());
      ToolBarWindow* bar = showToolBarWindow();
      QVERIFY(bar != nullptr && QTest::qWaitForWindowExposed(bar));
      bar->move(20, 80);
      if (c.resized.isValid())
        bar->resize(c.resized);
      QTRY_COMPARE(bar->frameGeometry().topLeft(), QPoint(20, 80));
      // Closing writes the settings to the profile; only then are they reset in memory, so that
      // what the next window uses can have come from the file alone.
      m_window->close();
      stopMainWindow();
      // The next run reads what this one wrote.
      resetUserSettings();
      IniSettingsStore store(m_dir.filePath("profile.ini"));
      readStartSettings(store, UserSettings);
      QCOMPARE(UserSettings.toolBar, int16_t{1});
      Start.ToolBarAtStart = true;
      m_store = std::make_unique<IniSettingsStore>(m_dir.filePath("profile.ini"));
      m_window = std::make_unique<MainWindow>(*m_store);
      m_window->show();
      QTRY_VERIFY(ToolBar::current()->window() != nullptr && ToolBar::current()->window()->isVisible());
      // The frame as the program reckons it (its own title bar and borders) is on the screen,
      // its top left where it was as far as that allows.
      const WindowPositionRecord& saved = UserSettings.swpTool;
      QVERIFY(saved.cy <= screen.height() && saved.cx <= screen.width());
      const QRect frame = ToolBar::current()->window()->frameGeometry();
      QCOMPARE(frame.x(), 20);
      // A frame that fits keeps its y of 80; a higher one is moved up just enough. On a screen 800
      // high, a saved height of 74 gives min(80, 726) = 80, and one of 800 gives 0.
      QCOMPARE(frame.y(), std::min(80, screen.height() - saved.cy));
    }
  }

  void anEmptyToolBarStillShowsItsWindow()
  {
    // A command id of 0 ends the button list, so clearing the first entry empties the whole bar
    // although the later entries are untouched.
    UserSettings.toolButtons[0].commandId = 0;
    ToolBarWindow* bar = showToolBarWindow();
    QVERIFY(bar != nullptr && QTest::qWaitForWindowExposed(bar));
    QVERIFY(bar->buttons().isEmpty());
    // With no buttons to add up, the size must still not shrink to nothing, or the window could
    // not be seen or closed by the user.
    QVERIFY(bar->width() >= bar->buttonSide());
    QVERIFY(bar->height() > 0);
    QVERIFY(m_window->commandAction(406)->isChecked());
  }

  void balloonsStayOnTheScreenAndAreCutToTheirShape()
  {
    ToolBarWindow* bar = showToolBarWindow();
    QVERIFY(bar != nullptr && QTest::qWaitForWindowExposed(bar));
    // At the top of the screen there is no room above the bar.
    bar->move(0, 0);
    QTRY_COMPARE(bar->frameGeometry().topLeft(), QPoint(0, 0));
    QTest::mousePress(bar->buttons().first(), Qt::RightButton);
    BalloonWindow* balloon = BalloonWindow::current();
    QVERIFY(balloon != nullptr);
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(balloon->geometry()));
    // Its corners are not part of the window; the box and the tail's tip are.
    const QRegion mask = balloon->mask();
    // The points belong to a balloon of 160 by 80: the two upper corners are cut off, (80, 30) is
    // in the box, and (40, 78) is at the tail's tip. (80, 78) is level with the tip but beside the
    // tail, so it must be outside.
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(159, 0)));
    QVERIFY(mask.contains(QPoint(80, 30)));
    QVERIFY(mask.contains(QPoint(40, 78)));
    QVERIFY(!mask.contains(QPoint(80, 78)));
    QTest::mouseRelease(bar->buttons().first(), Qt::RightButton);
  }
};

// Supplies main() with a QApplication and runs the private slots in the order declared, with
// init() and cleanup() around each test. The .moc file is included because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(ToolBarTest)
#include "tool_bar_test.moc"
