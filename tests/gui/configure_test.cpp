// The configure window opened by Configure (1000, F2): one window at a time, the colour
// sliders, colour and font choices written at once and shown in the active view, and the tool
// bar page's button lists.

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QtTest>

#include "main_window_fixture.h"

#include "settings/character_box.h"
#include "tools/configure_tool_bar_size.h"
#include "view/qt/view_font.h"

#include "settings/colour_table.h"
#include "settings/qt/ini_settings_store.h"
#include "settings/user_settings.h"
#include "tools/configure_colour_choice.h"
#include "tools/qt/configure_colour_page.h"
#include "tools/qt/configure_font_page.h"
#include "tools/qt/configure_tool_bar_page.h"
#include "tools/qt/configure_window.h"
#include "tools/qt/tool_bar.h"
#include "tools/qt/tool_bar_window.h"
#include "tools/qt/tool_menu.h"

namespace {

// The pixels `widget` shows now, as they stand in its window's backing store: what was painted,
// not a fresh paint.
QImage shownPixels(QWidget* widget)
{
  // Each wait runs the event loop, so repaints that are still posted, or that follow from the
  // first ones, reach the window before its picture is taken.
  for (int i = 0; i < 3; ++i)
    QTest::qWait(10);
  QWidget* top = widget->window();
  // grabWindow counts its offsets from the corner of the top-level window, so the widget's origin
  // is first mapped into that window.
  const QPoint at = widget->mapTo(top, QPoint(0, 0));
  return top->screen()->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
}

// The top byte of both colours is masked off, so a caller may pass a colour with or without alpha:
// 0xFFFFFF counts the same pixels as 0xFFFFFFFF.
int pixelsOf(const QImage& image, QRgb colour)
{
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

// The index in the colour table serves as the row in the page's list of names, so both must keep
// the same order. An unknown name gives -1, for which the list has no item, and clickRow then
// fails the test.
int nameRow(const char* name)
{
  const auto& names = colourNameEntries();
  for (size_t k = 0; k < names.size(); ++k)
    if (names[k].name == name)
      return static_cast<int>(k);
  return -1;
}

} // namespace

// Each test runs between init and cleanup and so has its own main window. The controls are found
// by object names that are numbers, and results are read from three places: UserSettings for what
// is in force, m_store for what has been written, and the pixels for what the user sees.
class ConfigureTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  ConfigureWindow* configure()
  {
    // The command either makes the window or brings back the one that is open, so the result may
    // be a window from an earlier call. It is null if none came up, which the tests check before
    // using it.
    m_window->runCommand(1000);
    return ConfigureWindow::current();
  }
  // Writes a small file into the test's folder and opens it as the active view. Null means that
  // the file could not be written or that no view came up.
  QWidget* openView()
  {
    QFile file(m_dir.filePath("view.c"));
    if (!file.open(QIODevice::WriteOnly))
      return nullptr;
    file.write("int main(void)\n{\n  return 0;\n}\n");
    // Closing flushes QFile's buffer. Without it the program could open the file while it is still
    // empty.
    file.close();
    m_window->openFile(file.fileName(), 0);
    QMdiSubWindow* frame = m_window->client()->activeSubWindow();
    if (frame == nullptr)
      return nullptr;
    frame->widget()->setFocus();
    return frame->widget();
  }
  // A click of the left button on row `row` of `list`, as the user gives it.
  static void clickRow(QListWidget* list, int row)
  {
    QListWidgetItem* item = list->item(row);
    // QVERIFY here leaves only this helper: the test is marked as failed, but the caller carries
    // on with its next statement.
    QVERIFY(item != nullptr);
    // visualItemRect is in viewport coordinates, so a row that is scrolled out of sight would lie
    // outside the viewport and the click would miss it.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  // Enter on the Colour page with item `item` and colour `name`.
  void chooseColour(ConfigureWindow* window, int item, const char* name)
  {
    // The page is brought to the front first, because the clicks below need lists that are shown
    // and laid out.
    window->notebook()->setCurrentWidget(window->colourPage());
    ConfigureColourPage* page = window->colourPage();
    clickRow(page->items(), item);
    clickRow(page->names(), nameRow(name));
    // The two clicks only select. Button 704 is what puts the pair of item and colour in force.
    QTest::mouseClick(page->findChild<QPushButton*>("704"), Qt::LeftButton);
  }
  std::optional<int32_t> stored(const char* key)
  {
    // What the pages wrote to the program's store, whenever the store puts it in its file.
    const auto data = m_store->readData(key);
    // A missing key and a value that is not four bytes long both give nullopt, so a comparison
    // with an expected number fails in either case.
    if (!data || data->size() != 4)
      return std::nullopt;
    int32_t value;
    // The bytes are copied because the store's buffer need not be aligned for an int32_t.
    std::memcpy(&value, data->data(), 4);
    return value;
  }

private slots:
  void init() { QVERIFY(startMainWindow()); }
  void cleanup()
  {
    // Many tests leave the window open, and it has to go before the main window does. A test that
    // deleted it itself relies on current() being null by now, or it would be deleted twice.
    if (ConfigureWindow* window = ConfigureWindow::current())
      delete window;
    stopMainWindow();
  }

  void configureTwiceGivesOneWindow()
  {
    QTest::keyClick(m_window.get(), Qt::Key_F2);
    ConfigureWindow* first = ConfigureWindow::current();
    QVERIFY(first);
    QCOMPARE(first->windowTitle(), QStringLiteral("Tavix - Configure"));
    QCOMPARE(first->notebook()->count(), 3);
    QCOMPARE(first->notebook()->tabToolTip(2), QStringLiteral("Tool bar"));
    QVERIFY(first->isVisible());
    // The main window comes to the front again, so the second Configure is given as by a user who
    // left the first window open behind it.
    m_window->activateWindow();
    QCOMPARE(configure(), first);
    int windows = 0;
    // Counting the visible top-level windows also finds a second window that current() would not
    // tell of.
    for (QWidget* top : QApplication::topLevelWidgets())
      windows += qobject_cast<ConfigureWindow*>(top) != nullptr && top->isVisible();
    QCOMPARE(windows, 1);
    // Cancel on any page closes the whole window; the next Configure makes a new one.
    QPointer<ConfigureWindow> alive(first);
    QTest::mouseClick(first->findChild<QPushButton*>("972"), Qt::LeftButton);
    // The window may be deleted by a later turn of the event loop, so the check waits for the
    // QPointer to become null.
    QTRY_VERIFY(alive.isNull());
    QVERIFY(configure() != nullptr);
  }

  void slidersMixTheUsersColour()
  {
    // Set before the window opens, because the arms are placed from this value: red 255, green
    // 255, blue 128.
    UserSettings.colour1 = 0xFFFF80;
    ConfigureWindow* window = configure();
    QVERIFY(window);
    ConfigureColourPage* page = window->colourPage();
    QSlider* red = page->slider(0);
    QSlider* green = page->slider(1);
    QSlider* blue = page->slider(2);
    const int range = ConfigureColourPage::SliderRange;
    // Full red and green stand on the last of the eleven increments.
    QCOMPARE(red->value(), 10 * red->tickInterval());
    QCOMPARE(red->value(), red->maximum());
    QCOMPARE(green->value(), 10 * green->tickInterval());
    // The position is rounded up. With a range of 100, for instance, 128 would stand at 50.2 and
    // the arm goes to 51; turning that back with position * 255 / range, rounded down, cannot fall
    // below 128.
    QCOMPARE(blue->value(), (range * 128 + 254) / 255);
    QCOMPARE(UserSettings.colour1, 0xFFFF80u);  // placing the arms changes nothing

    red->setFocus();
    QTest::keyClick(red, Qt::Key_Home);
    // Home takes red to 0 and must leave the other two bytes alone: 0xFFFF80 becomes 0x00FF80.
    QCOMPARE(UserSettings.colour1, 0x00FF80u);
    QTest::keyClick(red, Qt::Key_End);
    QCOMPARE(UserSettings.colour1 >> 16, 255u);
    // Entry 20 of the colour table follows the slider at once, so whatever is drawn with that
    // entry needs no further step.
    QCOMPARE(ColourTable[20], UserSettings.colour1);
    blue->setValue(range / 2);
    // The same integer arithmetic as the page's, in the same order: multiplied first, then
    // divided, so the remainder is dropped only once.
    QCOMPARE(UserSettings.colour1 & 0xFF, static_cast<uint32_t>(range / 2 * 255 / range));
    // Written at exit only.
    QVERIFY(!stored("COLOUR1"));
  }

  void defaultColourStoresTheBackgroundForBackgroundOnly()
  {
    ConfigureWindow* window = configure();
    QVERIFY(window);
    // The same name gives two values: item 4, the background, takes colour 0 itself, while item 0,
    // the text, takes the marker -3. The store is checked beside the setting because this page
    // writes at once.
    chooseColour(window, 4, "DEFAULT");
    QCOMPARE(UserSettings.backColour, 0);
    QCOMPARE(stored("Back_colour"), std::optional<int32_t>(0));
    chooseColour(window, 0, "DEFAULT");
    QCOMPARE(UserSettings.textColour, -3);
    QCOMPARE(stored("Text_colour"), std::optional<int32_t>(-3));
  }

  void boldThenItalicLeavesItalic()
  {
    ConfigureWindow* window = configure();
    QVERIFY(window);
    ConfigureFontPage* page = window->fontPage();
    QVERIFY(page->findChild<QRadioButton*>("611")->isChecked());
    QTest::mouseClick(page->findChild<QRadioButton*>("604"), Qt::LeftButton);
    QCOMPARE(page->choice().bold(), 1);
    // Bold and italic are radio buttons of one group, so choosing italic takes bold back instead
    // of adding to it.
    QTest::mouseClick(page->findChild<QRadioButton*>("605"), Qt::LeftButton);
    QCOMPARE(page->choice().bold(), 0);
    QCOMPARE(page->choice().italic(), 1);
    // Until button 608 is pressed the clicks change only the page's own choice, not UserSettings.
    QTest::mouseClick(page->findChild<QPushButton*>("608"), Qt::LeftButton);
    QCOMPARE(UserSettings.bold, 0);
    QCOMPARE(UserSettings.italic, 1);
    // Only the lowest flag bit is set, the one for italic; a bold bit left over from the first
    // click would show here.
    QCOMPARE(UserSettings.fontAttributes.selection, 0x01);
  }

  void fontPageListsTavixAndFixedFaces()
  {
    ConfigureWindow* window = configure();
    QVERIFY(window);
    ConfigureFontPage* page = window->fontPage();
    QListWidget* faces = page->faces();
    // Tavix and at least one other face: with Tavix alone the fixed-pitch loop below would check
    // nothing and still pass.
    QVERIFY(faces->count() >= 2);
    QVERIFY(faces->currentItem());
    QCOMPARE(faces->currentItem()->text(), QStringLiteral("Tavix"));
    QVERIFY(page->points()->count() > 0);
    for (int i = 0; i < page->points()->count(); ++i)
      QCOMPARE(page->points()->item(i)->text().size(), 2);
    for (int i = 0; i < faces->count(); ++i)
      if (faces->item(i)->text() != QStringLiteral("Tavix"))
        QVERIFY2(QFontDatabase::isFixedPitch(faces->item(i)->text()), qPrintable(faces->item(i)->text()));
  }

  void eighteenthButtonDisablesAdd()
  {
    // A command id of 0 marks an empty place. It is cleared before the window opens, because the
    // page works on a copy of the buttons, which then holds 17 of the 18.
    UserSettings.toolButtons[17].commandId = 0;
    ConfigureWindow* window = configure();
    QVERIFY(window);
    ConfigureToolBarPage* page = window->toolBarPage();
    QPushButton* add = page->findChild<QPushButton*>("978");
    QPushButton* remove = page->findChild<QPushButton*>("979");
    QCOMPARE(page->catalogue()->count(), 18);
    QCOMPARE(page->toolBar()->count(), 17);
    QVERIFY(add->isEnabled());
    window->notebook()->setCurrentWidget(page);
    // The catalogue marks the buttons the bar holds: the last one is not on it yet.
    // Read from the pixels the list draws: a half-toned name has no pixel of the full text colour
    // (blue, red when selected), only paler ones.
    const auto halfToned = [page](int row) {
      QListWidget* list = page->catalogue();
      list->scrollToItem(list->item(row));
      const QRect cell = list->visualItemRect(list->item(row));
      // Format_RGB32 sets the top byte of each pixel to 0xFF, which lets whole pixels be compared
      // with the colours below.
      const QImage image = list->viewport()->grab(cell).toImage().convertToFormat(QImage::Format_RGB32);
      const QRgb full[] = {0xFF000000u | colourRgb(1), 0xFF000000u | colourRgb(2)};
      const QRgb ground = 0xFF000000u | colourRgb(0);
      int strong = 0;
      int pale = 0;
      // The scan begins one row height in from the left, so whatever is drawn in the square at the
      // start of the row is not taken for text.
      for (int y = 0; y < image.height(); ++y)
        for (int x = cell.height(); x < image.width(); ++x) {
          const QRgb c = image.pixel(x, y);
          if (c == full[0] || c == full[1])
            ++strong;
          else if (c != ground)
            ++pale;
        }
      // Some pale pixels are required too, or a row with no text at all would pass as half-toned.
      return strong == 0 && pale > 0;
    };
    QVERIFY(halfToned(0));
    QVERIFY(!halfToned(17));
    clickRow(page->catalogue(), 17);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(page->toolBar()->count(), 18);
    QVERIFY(!add->isEnabled());
    QVERIFY(halfToned(17));
    // Row 4 of the bar is row 4 of the catalogue, since the bar holds the buttons in catalogue
    // order. That is why the catalogue's row 4 loses its half-tone after the removal.
    clickRow(page->toolBar(), 4);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(page->toolBar()->count(), 17);
    QVERIFY(add->isEnabled());
    QVERIFY(!halfToned(4));
    // Configure puts the working copy in force.
    QTest::mouseClick(page->findChild<QPushButton*>("971"), Qt::LeftButton);
    // Removing row 4 moved the later buttons up by one, so the button added at place 17 now stands
    // at 16, and place 17 is empty again.
    QCOMPARE(UserSettings.toolButtons[16].commandId, ToolButtonCatalogue[17].commandId);
    QCOMPARE(UserSettings.toolButtons[17].commandId, 0);
  }

  void configureTurnsTheToolMenuIntoAWindow()
  {
    UserSettings.toolBar = 1;
    UserSettings.toolMenu = 1;
    ToolBar* bar = ToolBar::current();
    QVERIFY(bar);
    // The menu is built and shown first, so that the change to a window starts from a menu that is
    // really on the screen.
    bar->buildToolMenu();
    bar->showToolMenu(true);
    QTRY_VERIFY(bar->toolMenu() && bar->toolMenu()->isVisible());
    ConfigureWindow* window = configure();
    QVERIFY(window);
    ConfigureToolBarPage* page = window->toolBarPage();
    QLineEdit* size = page->findChild<QLineEdit*>("975");
    QCOMPARE(size->text(), QStringLiteral("040"));
    QVERIFY(page->findChild<QRadioButton*>("980")->isChecked());
    // Setting the text changes nothing by itself; the click on a layout button below reads the
    // field.
    size->setText(QStringLiteral("30"));
    window->notebook()->setCurrentWidget(page);
    QTest::mouseClick(page->findChild<QRadioButton*>("977"), Qt::LeftButton);
    const ToolSystemValues values = bar->systemValues();
    QCOMPARE(UserSettings.toolMenu, int16_t(0));
    QCOMPARE(UserSettings.toolBarSize, 30);
    // The frame is sized for 18 buttons in a row: with a side of 30 and a border of 1, for
    // example, the width is 18 * 30 + 2 = 542. The height is one button, both borders and the
    // title bar.
    QCOMPARE(UserSettings.swpTool.cx, 18 * 30 + 2 * values.borderWidth);
    QCOMPARE(UserSettings.swpTool.cy, 30 + 2 * values.borderWidth + values.titleBarHeight);
    QTest::mouseClick(page->findChild<QPushButton*>("971"), Qt::LeftButton);
    // The layout button changed only the settings. The bar itself turns into a window, and the
    // menu goes, when button 971 is pressed.
    QTRY_VERIFY(bar->window() && bar->window()->isVisible());
    QTRY_VERIFY(!bar->toolMenu()->isVisible());
    QCOMPARE(ConfigureWindow::current(), window);  // Configure leaves the window open
  }

  void choicesShowAtOnceAndSurviveARestart()
  {
    QWidget* view = openView();
    QVERIFY(view);
    const QRgb yellow = colourRgb(6);
    ConfigureWindow* window = configure();
    QVERIFY(window);
    // No yellow beforehand, so what is counted after the choice comes from the choice.
    QCOMPARE(pixelsOf(shownPixels(view), yellow), 0);
    chooseColour(window, 4, "YELLOW");
    QVERIFY(pixelsOf(shownPixels(view), yellow) > view->width() * view->height() / 2);

    // A face other than the one in use, at a size of its own.
    ConfigureFontPage* page = window->fontPage();
    QListWidget* faces = page->faces();
    int row = 0;
    while (row < faces->count() && faces->item(row)->text() == QStringLiteral("Tavix"))
      ++row;
    QVERIFY(row < faces->count());
    window->notebook()->setCurrentWidget(page);
    clickRow(faces, row);
    const QString face = faces->item(row)->text();
    // The last size listed is taken so that the character height differs from the 14 in use, which
    // is checked below.
    clickRow(page->points(), page->points()->count() - 1);
    // Taken after the background has changed, so a difference from this picture is due to the font
    // alone.
    const QImage before = shownPixels(view);
    QTest::mouseClick(page->findChild<QPushButton*>("608"), Qt::LeftButton);
    const int chrh = UserSettings.chrh;
    QVERIFY(chrh != 14);
    QVERIFY(shownPixels(view) != before);

    delete window;
    stopMainWindow();
    // The settings in memory still hold the choices. They are reset, and a new store is opened on
    // the file, so that the values checked below can have come only from the file.
    resetUserSettings();
    IniSettingsStore store(m_dir.filePath("profile.ini"));
    readStartSettings(store, UserSettings);
    QCOMPARE(UserSettings.backColour, 6);
    // At most 31 characters of a face name survive the restart, so a longer name is compared by
    // its first 31.
    QCOMPARE(QString::fromStdString(UserSettings.font), face.left(31));
    QCOMPARE(UserSettings.chrh, chrh);
    QCOMPARE(UserSettings.lineHeight, chrh);
  }

  void theFontPageOpensOnTheFontInForceAndFollowsTheMouse()
  {
    UserSettings.bold = 1;
    // The values derived from the settings are brought in line with the bold just set, before the
    // page reads the font in force.
    UserSettings.computeDerived();
    ConfigureWindow* window = configure();
    QVERIFY(window);
    ConfigureFontPage* page = window->fontPage();
    window->notebook()->setCurrentWidget(page);
    QListWidget* faces = page->faces();
    QListWidget* points = page->points();
    // An empty selection gives an empty string, so the comparison fails with a message instead of
    // reading a first item that is not there.
    const auto selected = [](QListWidget* list) {
      return list->selectedItems().isEmpty() ? QString() : list->selectedItems().first()->text();
    };
    QCOMPARE(selected(faces), QStringLiteral("Tavix"));
    QCOMPARE(selected(points), QStringLiteral("10"));
    QCOMPARE(page->findChild<QLineEdit*>("606")->text(), QStringLiteral("008"));
    QCOMPARE(page->findChild<QLineEdit*>("607")->text(), QStringLiteral("014"));
    QVERIFY(page->findChild<QRadioButton*>("604")->isChecked());
    // Return at once is Enter and keeps the font as it is.
    faces->setFocus();
    QTest::keyClick(faces, Qt::Key_Return);
    QCOMPARE(UserSettings.chrh, 14);
    QCOMPARE(UserSettings.chrw, 8);
    QCOMPARE(UserSettings.bold, int16_t(1));
    QCOMPARE(UserSettings.font, std::string("Tavix"));

    // A click on another face lists its sizes and chooses the first; a click on a size shows it.
    int row = 0;
    while (row < faces->count() && faces->item(row)->text() == QStringLiteral("Tavix"))
      ++row;
    QVERIFY(row < faces->count());
    clickRow(faces, row);
    // At least two sizes are needed, or the click on the last one below would only repeat the
    // choice of the first.
    QVERIFY(points->count() > 1);
    QCOMPARE(selected(points), points->item(0)->text());
    QCOMPARE(QString::fromStdString(page->choice().attributes().faceName), faces->item(row)->text());
    // The field is filled with zeros on the left, as in 014, so it is compared as a number; toInt
    // reads it in base ten.
    QCOMPARE(page->findChild<QLineEdit*>("607")->text().toInt(), page->choice().attributes().maxBaselineExt);
    clickRow(points, points->count() - 1);
    const FontAttributes& chosen = page->choice().attributes();
    QCOMPARE(QString::fromStdString(chosen.faceName), faces->item(row)->text());
    QVERIFY(chosen.maxBaselineExt > 14);
    QCOMPARE(page->findChild<QLineEdit*>("607")->text().toInt(), chosen.maxBaselineExt);
    QCOMPARE(page->findChild<QLineEdit*>("606")->text().toInt(), chosen.averageCharWidth);
    // Every face listed is drawn as itself in the views.
    for (int i = 0; i < faces->count(); ++i) {
      FontAttributes probe;
      probe.faceName = faces->item(i)->text().toStdString();
      // A true result would mean that the views put another face in place of this one, so the user
      // would not get the face chosen from the list.
      QVERIFY2(!substitute(probe), qPrintable(faces->item(i)->text()));
    }
  }

  void returnPressesThePagesDefaultButtonAndEscapeClosesTheWindow()
  {
    ConfigureWindow* window = configure();
    QVERIFY(window);
    // For each page, its default button and a control that is not that button, so a press can come
    // only from the page's handling of the key.
    const struct {
      QWidget* page;
      const char* button;
      const char* focus;  // the control that has the focus when the key comes
    } pages[] = {{window->colourPage(), "704", "703"}, {window->fontPage(), "608", "602"},
                 {window->toolBarPage(), "971", "975"}};
    for (const auto& page : pages) {
      window->notebook()->setCurrentWidget(page.page);
      QSignalSpy pressed(page.page->findChild<QPushButton*>(page.button), &QPushButton::clicked);
      QWidget* focus = page.page->findChild<QWidget*>(page.focus);
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_Return);
      QCOMPARE(pressed.count(), 1);
      // The keypad's Enter is a key of its own in Qt, distinct from Return, so it is tried
      // separately. The spy keeps counting, hence 2.
      QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
      QCOMPARE(pressed.count(), 2);
    }
    // Return on the Colour page puts the chosen colour in force.
    window->notebook()->setCurrentWidget(window->colourPage());
    clickRow(window->colourPage()->items(), 0);
    clickRow(window->colourPage()->names(), nameRow("RED"));
    QTest::keyClick(window->colourPage()->names(), Qt::Key_Return);
    QCOMPARE(UserSettings.textColour, 2);
    QPointer<ConfigureWindow> alive(window);
    QTest::keyClick(window->colourPage()->names(), Qt::Key_Escape);
    QTRY_VERIFY(alive.isNull());
  }

  void whiteAndDefaultSwatchesAreOutlined()
  {
    ConfigureWindow* window = configure();
    QVERIFY(window);
    QListWidget* names = window->colourPage()->names();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (const char* name : {"WHITE", "DEFAULT"}) {
      QListWidgetItem* item = names->item(nameRow(name));
      names->scrollToItem(item);
      const QRect rect = names->visualItemRect(item);
      const QImage shown = names->viewport()->grab(rect).toImage();
      // Across the swatch, left edge to its middle: an outline in black on the white.
      int black = 0;
      // Walks along the middle of the row for one character width, where the left edge of an
      // outline has to be crossed. One black pixel is enough.
      for (int x = 0; x < DefaultCharacterBox.width; ++x)
        black += (shown.pixel(x, rect.height() / 2) & 0xFFFFFF) == 0;
      QVERIFY2(black >= 1, name);
    }
  }

  void aColourReachesEveryViewAndTheirCommentLines()
  {
    QWidget* first = openView();
    QVERIFY(first);
    // The second view holds comment lines only; the first stays open behind it.
    m_window->openFile(writeFile(QStringLiteral("notes.c"), QByteArray("/* a comment */\n").repeated(30)), 5);
    QMdiSubWindow* frame = m_window->client()->activeSubWindow();
    // The second file must have its own view; if it had replaced the first, the test would look at
    // one view twice.
    QVERIFY(frame != nullptr && frame->widget() != first);
    QWidget* comments = frame->widget();
    comments->setFocus();
    // Both views must be uncovered, because shownPixels reads the screen: for a covered view it
    // would return the pixels of the one in front.
    m_window->client()->tileSubWindows();
    ConfigureWindow* window = configure();
    QVERIFY(window);
    const QRgb yellow = colourRgb(6);
    QCOMPARE(pixelsOf(shownPixels(first), yellow), 0);
    chooseColour(window, 4, "YELLOW");
    for (QWidget* view : {first, comments})
      QVERIFY(pixelsOf(shownPixels(view), yellow) > view->width() * view->height() / 3);
    // No white is left behind the comment text: its background is the Background too.
    const QImage commentRows = shownPixels(comments).copy(0, 0, comments->width() / 2, 3 * UserSettings.lineHeight);
    QCOMPARE(pixelsOf(commentRows, 0xFFFFFF), 0);
  }

  void theSizeFieldIsBoundToWhatTheLayoutShows()
  {
    ConfigureWindow* window = configure();
    QVERIFY(window);
    ConfigureToolBarPage* page = window->toolBarPage();
    window->notebook()->setCurrentWidget(page);
    QLineEdit* size = page->findChild<QLineEdit*>("975");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Typed size, layout button and the side that must result. Layout 977 divides the width among
    // 18 buttons, less 2 pixels: 800 gives 798 / 18 = 44. Layout 976 divides the height, less 2
    // and 30: 600 gives 568 / 18 = 31, and the side may not exceed the width less 2. The last row
    // shows that a size that fits is kept.
    const struct {
      const char* typed;
      const char* layout;
      int side;
    } cases[] = {{"0", "977", ToolBarSideMin},
                 {"999", "977", (screen.width() - 2) / 18},
                 {"999", "976", std::min((screen.height() - 2 - 30) / 18, screen.width() - 2)},
                 {"36", "977", 36}};
    for (const auto& c : cases) {
      size->setText(QString::fromLatin1(c.typed));
      // Clicking a radio button that is already checked still emits clicked, so the second case is
      // applied although 977 was chosen by the first.
      QTest::mouseClick(page->findChild<QRadioButton*>(c.layout), Qt::LeftButton);
      QCOMPARE(UserSettings.toolBarSize, c.side);
      // The field must show the bounded side as well, not the number that was typed.
      QCOMPARE(size->text().toInt(), c.side);
    }
    // The Menu layout: a strip of 18 items of 999 pixels could not be shown at all.
    size->setText(QStringLiteral("999"));
    QTest::mouseClick(page->findChild<QRadioButton*>("980"), Qt::LeftButton);
    // In the Menu layout the side is held to a quarter of the available height: at most 150 on a
    // height of 600.
    QVERIFY(UserSettings.toolBarSize <= screen.height() / 4);
  }
};

QTEST_MAIN(ConfigureTest)
#include "configure_test.moc"
