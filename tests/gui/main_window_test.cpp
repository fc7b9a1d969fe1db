// The main window's commands offscreen: arranging, listing and closing views, the Options check
// marks, drops, the About dialog and the help.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>
#include <fstream>
#include <unistd.h>

#include "main_window_fixture.h"

#include "settings/layout_state.h"
#include "app/qt/about_dialog.h"
#include "app/qt/help_viewer.h"
#include "settings/qt/ini_settings_store.h"
#include "app/qt/main_window.h"
#include "app/qt/select_window_dialog.h"
#include "settings/user_settings.h"
#include "document/view_slot.h"

namespace {

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
  // Keyed by the watched object. An object that was not painted has no entry, and value() then
  // reads as 0, so a quiet view can be compared directly.
  QMap<QObject*, int> paints;
  // Has to return false: true would swallow the event, and watching a view would stop it from
  // drawing.
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++paints[watched];
    return false;
  }
};

} // namespace

// Test functions share one object, and so one temporary folder: files left by one test are still
// there for the next. The window, its store, the user settings, the layout and the view slots
// start afresh in init(). QObject has to stand first among the bases for moc.
class MainWindowTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  QString m_helpDir;

  // Hides the fixture's function of the same name to add a default text. The qualified call in the
  // body is needed, since an unqualified one would call this function again without end.
  QString writeFile(const QString& name, const QByteArray& text = "line one\r\nline two\r\n")
  {
    return MainWindowFixture::writeFile(name, text);
  }

  // Opens `count` views on files of their own; returns their titles.
  QStringList openViews(int count)
  {
    QStringList names;
    for (int i = 0; i < count; ++i) {
      // Numbering restarts at 0 with each call, so a second call in one test writes view0.c again
      // and opens another view on it.
      const QString name = writeFile(QStringLiteral("view%1.c").arg(i));
      m_window->openFile(name, 5);
      names << name;
    }
    return names;
  }

  // The cast is unchecked, so the slot has to hold an open view. Callers that close a view wait on
  // inUse() and leave its frame alone afterwards.
  QMdiSubWindow* frameOf(int slot) { return static_cast<QMdiSubWindow*>(ViewSlots[slot].frame); }
  // Frames are children of the area's viewport, so this rectangle, which starts at 0,0, can be
  // compared with their geometry without mapping.
  QRect clientArea() { return m_window->client()->viewport()->rect(); }

  // Makes the frame active, gives the focus to the view inside it, then waits until
  // Layout.ActiveView has followed. A failed wait returns from this helper but not from the test
  // that called it; the test is still marked as failed.
  void activate(int slot)
  {
    m_window->client()->setActiveSubWindow(frameOf(slot));
    frameOf(slot)->widget()->setFocus();
    QTRY_COMPARE(Layout.ActiveView, ViewSlots[slot].client);
  }

private slots:
  void initTestCase()
  {
    // No help document anywhere until a test puts one into the HELP folder.
    m_helpDir = m_dir.filePath("help");
    // The folder has to exist before the help test copies a document into it, because
    // QFile::copy() makes no folders.
    QDir().mkpath(m_helpDir);
    qputenv("HELP", m_helpDir.toLocal8Bit());
    qputenv("TAVIX_HELP_NO_BUILTIN", "1");
  }

  // Runs before each test function. When the window does not become active, QVERIFY fails here and
  // Qt Test skips the test function itself.
  void init()
  {
    QVERIFY(startMainWindow());
  }

  // Runs after a failed test too. The window goes before the settings store, because it was built
  // on a reference to that store.
  void cleanup() { stopMainWindow(); }

  void actionBarHoldsEveryCommandInOrder()
  {
    QStringList bar;
    for (QAction* action : m_window->menuBar()->actions())
      bar << action->text();
    // The texts keep their "&", so a changed mnemonic fails the test just as a changed order does.
    QCOMPARE(bar, (QStringList{"&Allocate", "&Recent", "&Command", "&Options", "&Print", "&Window", "Co&nfigure", "&Help"}));
    // Writes an item as its object name, which is the command number, then its text, and a
    // separator as "-". A right text on a wrong number is caught this way.
    const auto texts = [](QMenu* menu) {
      QStringList items;
      for (QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + " " + action->text());
      return items;
    };
    QCOMPARE(texts(m_window->findChild<QMenu*>("400")),
             (QStringList{"402 &Statement No.", "401 &Tab", "403 &Keyword", "404 &Include", "405 &Grid", "406 Tool &bar",
                          "410 &Encoding"}));
    // This is the submenu behind item 410 of the Options menu. findChild() searches all levels
    // below the window, and the QMenu type keeps it from returning the action of the same name.
    QCOMPARE(texts(m_window->findChild<QMenu*>("410")),
             (QStringList{"411 Code page &437", "412 &UTF-8", "413 &Latin-1"}));
    // No view is open yet, so the menu ends with the separator and lists no view.
    QCOMPARE(texts(m_window->windowMenu()),
             (QStringList{"801 &Cascade", "802 &Tile", "803 Close &All", "804 &Select window", "-"}));
    QCOMPARE(texts(m_window->findChild<QMenu*>("500")), (QStringList{"501 &About", "502 &Help", "503 &Extended"}));
  }

  void tilingFiveViewsGivesThreeColumnsAndTwoRows()
  {
    openViews(5);
    activate(1);
    m_window->runCommand(802);
    const QRect client = clientArea();
    // Integer division drops the remainder: a client 901 wide gives columns of 300 and leaves one
    // pixel uncovered at the right.
    const int w = client.width() / 3;
    const int h = client.height() / 2;
    // The top row is flush with the top of the client; what the division leaves over is at the bottom.
    const int top = 0;
    // Cells fill row by row in slot order. With w = 300 and h = 320, slot 2 lands at 600,0, slot 3
    // at 0,320 and slot 4 at 300,320.
    const QPoint origins[5] = {{0, top}, {w, top}, {2 * w, top}, {0, top + h}, {w, top + h}};
    for (int i = 0; i < 5; ++i)
      QCOMPARE(frameOf(i)->geometry(), QRect(origins[i], QSize(w, h)));
    // The sixth cell of the grid has to stay empty; no view is widened to fill it.
    const QRect sixth(QPoint(2 * w, top + h), QSize(w, h));
    for (int i = 0; i < 5; ++i)
      QVERIFY(!frameOf(i)->geometry().intersects(sixth));
    QCOMPARE(Layout.ArrangeMode, 1);
    // The view that had the focus keeps it.
    QCOMPARE(Layout.ActiveView, ViewSlots[1].client);
    QCOMPARE(m_window->client()->activeSubWindow(), frameOf(1));
  }

  void cascadingMoreViewsThanFitKeepsTheNextViewInside()
  {
    m_window->resize(500, 400);
    // The resize reaches the layout through an event, so the test waits for the new width before
    // the cascade is worked out from it.
    QTRY_COMPARE(Layout.ClientWidth, clientArea().width());
    openViews(9);
    m_window->runCommand(801);
    const QRect client = clientArea();
    for (int i = 0; i < 9; ++i) {
      QVERIFY2(client.contains(frameOf(i)->geometry()), qPrintable(QString::number(i)));
      QCOMPARE(frameOf(i)->size(), QSize(Layout.ChildWidth, Layout.ChildHeight));
    }
    // The step is the same across and down: a CascadeStep of 20 would put view 1 at 20,20 from
    // view 0.
    QCOMPARE(frameOf(1)->pos() - frameOf(0)->pos(), QPoint(Layout.CascadeStep, Layout.CascadeStep));
    // CascadeX and CascadeY describe the place kept for the next view. They are checked here
    // before a tenth view is opened, which then has to land inside the client as well.
    QVERIFY(Layout.CascadeY >= 0);
    QVERIFY(Layout.CascadeX + Layout.ChildWidth <= Layout.ClientWidth);
    QCOMPARE(m_window->client()->activeSubWindow(), frameOf(8));
    openViews(1);
    QVERIFY(client.contains(frameOf(9)->geometry()));
  }

  void resizingTheMainWindowRearrangesTheViews()
  {
    openViews(2);
    m_window->runCommand(802);
    m_window->resize(700, 500);
    // Two tiled views make two columns and one row, so view 1 fills the right half. The macro
    // evaluates both sides again on each try, so the expected size follows the client while the
    // resize is still under way.
    QTRY_COMPARE(frameOf(1)->geometry(), QRect(clientArea().width() / 2, 0, clientArea().width() / 2,
                                               clientArea().height()));
    m_window->runCommand(801);
    activate(0);
    m_window->resize(800, 600);
    QTRY_COMPARE(frameOf(0)->geometry(), QRect(0, 0, Layout.ChildWidth, Layout.ChildHeight));
    // Cascading again without activating keeps the view the user brought to the front there.
    QCOMPARE(m_window->client()->subWindowList(QMdiArea::StackingOrder).last(), frameOf(0));
    // Five sixths of the client, at most 600. A client 700 wide gives 3500 / 6 = 583; one 800 wide
    // gives 666, which is cut to 600.
    QCOMPARE(Layout.ChildWidth, std::min(600, 5 * clientArea().width() / 6));
    // A maximised view is fitted to the new size instead; the others stay where they were.
    const QRect second = frameOf(1)->geometry();
    frameOf(0)->showMaximized();
    m_window->resize(850, 650);
    // Once the maximised view has its new size the resize has been handled, so the other frame can
    // be compared at once in the next check.
    QTRY_COMPARE(frameOf(0)->geometry(), clientArea());
    QCOMPARE(frameOf(1)->geometry(), second);
  }

  void closeAllLeavesACancelledViewOpenAndActive()
  {
    const QStringList names = openViews(3);
    // Just one of the three views is modified, so a single prompt is expected; the other two have
    // to close without asking.
    ViewSlots[1].set(Modified, true);
    // 222 answers the prompt so that the view stays open. Without it the hook would return 223,
    // which lets the close go on.
    m_answers = {222};
    m_window->runCommand(803);
    QCOMPARE(m_boxes, QStringList{"prompt|" + names[1] + "|Tavix"});
    // Waited for, since closed frames may leave the area's list in a later pass of the event loop.
    QTRY_COMPARE(m_window->client()->subWindowList().size(), 1);
    QVERIFY(!ViewSlots[0].inUse());
    QVERIFY(ViewSlots[1].inUse());
    QVERIFY(!ViewSlots[2].inUse());
    QCOMPARE(m_window->client()->activeSubWindow(), frameOf(1));
    QCOMPARE(Layout.ActiveView, ViewSlots[1].client);
    // Arranging starts over although one view is still open: mode 0, where tiling leaves 1, and
    // the cascade at its first place.
    QCOMPARE(Layout.ArrangeMode, 0);
    QCOMPARE(Layout.CascadeX, 0);
    // The starting value is the height one child leaves free: a client 600 high with a child 400
    // high gives 200.
    QCOMPARE(Layout.CascadeY, clientArea().height() - Layout.ChildHeight);
  }

  void optionCheckMarksFollowTheirSettings()
  {
    // Holds pointers to the settings, not copies, so each check reads the value the command has
    // just written.
    struct Option {
      int id;
      int16_t* setting;
    } options[] = {{401, &UserSettings.tab},     {402, &UserSettings.statementNo}, {403, &UserSettings.keyword},
                   {404, &UserSettings.include}, {405, &UserSettings.grid},        {406, &UserSettings.toolBar}};
    for (const Option& option : options) {
      QAction* action = m_window->commandAction(option.id);
      QCOMPARE(action->isChecked(), *option.setting != 0);
      const int16_t before = *option.setting;
      // trigger() flips a checkable action by itself before the command runs. The runCommand()
      // call below comes without that flip, so there the command has to bring the mark in line
      // with the setting. The pair also leaves the setting as it was.
      action->trigger();
      QCOMPARE(*option.setting, int16_t(before ? 0 : 1));
      QCOMPARE(action->isChecked(), *option.setting != 0);
      m_window->runCommand(option.id);
      QCOMPARE(*option.setting, before);
      QCOMPARE(action->isChecked(), before != 0);
    }
    // Settings changed elsewhere show once the marks are brought up to date.
    UserSettings.grid = 1;
    UserSettings.keyword = 0;
    m_window->updateOptionChecks();
    QVERIFY(m_window->commandAction(405)->isChecked());
    QVERIFY(!m_window->commandAction(403)->isChecked());
  }

  void optionsRepaintOnlyTheActiveView()
  {
    openViews(2);
    // Side by side the views do not overlap, so a repaint of one cannot be caused by the other
    // being uncovered.
    m_window->runCommand(802);
    activate(0);
    PaintCounter counter;
    QObject* views[2] = {frameOf(0)->widget(), frameOf(1)->widget()};
    for (QObject* view : views)
      view->installEventFilter(&counter);
    // Let the paints of tiling end first, however slow the build: wait for a quiet stretch.
    for (int i = 0; i < 40; ++i) {
      counter.paints.clear();
      QTest::qWait(50);
      if (counter.paints.value(views[1]) == 0)
        break;
    }
    struct Case {
      int id;
      // Command 404 is expected to repaint neither view.
      bool repaintsActive;
    } cases[] = {{401, true}, {402, true}, {403, true}, {405, true}, {404, false}};
    for (const Case& c : cases) {
      counter.paints.clear();
      m_window->runCommand(c.id);
      // Paint events arrive through the event loop, so it has to run before counting. A fixed wait
      // is used because the absence of a paint cannot be polled for.
      QTest::qWait(50);
      QCOMPARE(counter.paints.value(views[0]) > 0, c.repaintsActive);
      QCOMPARE(counter.paints.value(views[1]), 0);
    }
  }

  void selectWindowListsTheViewsWithBlanksForFreeSlots()
  {
    const QStringList names = openViews(3);
    // Closing the middle view leaves a gap in the slots, which the list has to show as a blank
    // line and not close up.
    frameOf(1)->close();
    QTRY_VERIFY(!ViewSlots[1].inUse());
    activate(2);
    m_window->runCommand(804);
    // runCommand() returns while the dialog is still open, so the test can drive it from here.
    auto* dialog = m_window->findChild<SelectWindowDialog*>();
    QVERIFY(dialog != nullptr && dialog->isVisible());
    QListWidget* list = dialog->findChild<QListWidget*>("901");
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
      lines << list->item(i)->text();
    // One line per slot, 16 in all, so the row is the slot number and a free slot is a single
    // blank.
    QStringList expected(16, QStringLiteral(" "));
    expected[0] = names[0];
    expected[2] = names[2];
    QCOMPARE(lines, expected);
    QCOMPARE(list->currentRow(), 2);

    // A blank line activates nothing and closes the dialog.
    list->setCurrentRow(1);
    QTest::mouseClick(dialog->findChild<QPushButton*>("902"), Qt::LeftButton);
    // Waits for the dialog to be destroyed, not just hidden; otherwise the next findChild() could
    // return the old one.
    QTRY_VERIFY(m_window->findChild<SelectWindowDialog*>() == nullptr);
    QCOMPARE(Layout.ActiveView, ViewSlots[2].client);

    // A view's line brings it to the front.
    m_window->runCommand(804);
    // Each run of the command makes a new dialog, so the pointer has to be fetched again.
    dialog = m_window->findChild<SelectWindowDialog*>();
    dialog->list()->setCurrentRow(0);
    QTest::keyClick(dialog->list(), Qt::Key_Return);
    QTRY_VERIFY(m_window->findChild<SelectWindowDialog*>() == nullptr);
    QCOMPARE(m_window->client()->activeSubWindow(), frameOf(0));
    QTRY_COMPARE(Layout.ActiveView, ViewSlots[0].client);

    // Cancel leaves everything as it was.
    m_window->runCommand(804);
    dialog = m_window->findChild<SelectWindowDialog*>();
    dialog->list()->setCurrentRow(2);
    QTest::mouseClick(dialog->findChild<QPushButton*>("903"), Qt::LeftButton);
    QTRY_VERIFY(m_window->findChild<SelectWindowDialog*>() == nullptr);
    QCOMPARE(m_window->client()->activeSubWindow(), frameOf(0));
  }

  void windowMenuItemsActivateTheirViews()
  {
    openViews(3);
    activate(2);
    m_window->runCommand(ViewSlots[0].windowMenuId);
    QCOMPARE(m_window->client()->activeSubWindow(), frameOf(0));
    QTRY_COMPARE(Layout.ActiveView, ViewSlots[0].client);
    // Focus moved by other means is followed too.
    frameOf(1)->widget()->setFocus();
    // No command or setActiveSubWindow() was involved here: the focus alone has to move
    // Layout.ActiveView.
    QTRY_COMPARE(Layout.ActiveView, ViewSlots[1].client);
    // A title holding "&" is listed as it stands, not as a mnemonic.
    const QString ampersand = writeFile(QStringLiteral("R&D.c"));
    m_window->openFile(ampersand, 5);
    QAction* item = m_window->windowMenu()->findChild<QAction*>(QString::number(ViewSlots[3].windowMenuId));
    QVERIFY(item != nullptr);
    // iconText() is the text with mnemonic marks removed, where a doubled "&&" becomes "&". An
    // unescaped "&" would be lost and the names would differ.
    QCOMPARE(item->iconText(), ampersand);
  }

  void droppedFilesOpenWithTheLanguageOfTheirUpperCasedType()
  {
    QMimeData data;
    // Four addresses, three local: the remote one is skipped and takes no slot, so main.c lands in
    // slot 2.
    data.setUrls({QUrl::fromLocalFile(writeFile("x.pas")), QUrl::fromLocalFile(writeFile("X.PAS")),
                  QUrl(QStringLiteral("https://example.org/y.pas")), QUrl::fromLocalFile(writeFile("main.c"))});
    const QPoint at = m_window->client()->geometry().center();
    // The source offers both copy and move; the window has to choose copy, so that the source does
    // not remove its files.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);
    QCOMPARE(m_window->client()->subWindowList().size(), 3);
    // Opened and titled under the names as dropped; the language comes from the upper-cased type.
    QCOMPARE(frameOf(0)->windowTitle(), m_dir.filePath("x.pas"));
    QCOMPARE(ViewSlots[0].language, 3);
    QCOMPARE(frameOf(1)->windowTitle(), m_dir.filePath("X.PAS"));
    QCOMPARE(ViewSlots[1].language, 3);
    QCOMPARE(frameOf(2)->windowTitle(), m_dir.filePath("main.c"));
    QCOMPARE(ViewSlots[2].language, 5);
    QVERIFY(m_boxes.isEmpty());

    // Nothing but remote files: the drop is refused.
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/y.pas"))});
    QDragEnterEvent refused(at, Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    // Starts out as ignored, so the check below fails only if the window accepts the event.
    refused.ignore();
    QApplication::sendEvent(m_window.get(), &refused);
    QVERIFY(!refused.isAccepted());
  }

  void aNameThatIsNotTextKeepsItsBytesInMenuAndPrompts()
  {
    // Six views fill the Window menu; the seventh is listed when the first of them closes.
    openViews(6);
    // Built as bytes, since a lone E9 is not valid UTF-8 and would not survive a trip through
    // QString. The comma after it ends the hex escape; a hex digit there would be read as part of
    // it.
    const std::string name = QFile::encodeName(m_dir.path()).toStdString() +
                             "/caf\xE9, a name much longer than thirty-two bytes.c";
    std::ofstream(name, std::ios::binary) << "line one\r\n";
    m_window->openFile(name, 5);
    QVERIFY(m_boxes.isEmpty());
    ViewSlot& cafe = ViewSlots[6];
    QVERIFY(cafe.inUse());
    // 0 means that the view has no item in the Window menu.
    QCOMPARE(cafe.windowMenuId, 0);
    // The form for display, which may hold a replacement character for the E9 byte. Titles, menu
    // and prompts are compared with it, the stored file name further down with the bytes.
    const QString shown = QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
    QCOMPARE(frameOf(6)->windowTitle(), shown);
    frameOf(0)->close();
    QTRY_VERIFY(!ViewSlots[0].inUse());
    QCOMPARE(cafe.windowMenuId, 806);
    QStringList items;
    for (QAction* action : m_window->windowMenu()->actions())
      if (action->objectName() == QStringLiteral("806"))
        items << action->iconText();
    QCOMPARE(items, QStringList{shown});

    // The compile key and the close both ask with the whole name.
    cafe.set(Modified, true);
    // One answer each for the key and the close. With a single one, the second prompt would get
    // 223 and the view would close.
    m_answers = {222, 222};
    QTest::keyClick(frameOf(6)->widget(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    frameOf(6)->close();
    QCOMPARE(m_boxes, (QStringList{"prompt|" + shown + "|Tavix", "prompt|" + shown + "|Tavix"}));
    QVERIFY(cafe.inUse());
    QCOMPARE(cafe.fileName(), std::string_view(name));
    cafe.set(Modified, false);
    // The temporary folder removes its files by their names as text, which this one is not.
    ::unlink(name.c_str());
  }

  void aboutShowsItsLinesBetweenCentredPictures()
  {
    m_window->runCommand(501);
    auto* about = m_window->findChild<AboutDialog*>();
    QVERIFY(about != nullptr && about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    // Its middle is the middle of the screen, but for the frame, whose size is known only later.
    const QPoint middle = about->frameGeometry().center() - about->screen()->geometry().center();
    QVERIFY2(qAbs(middle.x()) <= 3 && qAbs(middle.y()) <= 3,
             qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));
    QStringList lines;
    for (QLabel* label : about->findChildren<QLabel*>())
      if (!label->text().isEmpty())
        lines << label->text();
    QVERIFY(lines.contains("Tavix V2.2 - Software analysis programme."));
    QVERIFY(lines.contains("Augustus MMDCCXLV AUC"));
    QCOMPARE(lines.size(), 4);
    for (const char* id : {"207", "206"}) {
      auto* picture = about->findChild<QLabel*>(id);
      QVERIFY(picture != nullptr && !picture->pixmap().isNull());
      // One pixel of play for the rounding of QRect::center(): a width of 100 starting at 0 has
      // its centre at 49, a width of 101 at 50.
      QVERIFY2(qAbs(picture->geometry().center().x() - about->rect().center().x()) <= 1, id);
    }
    // The picture was drawn, not left transparent.
    const QImage image = about->findChild<QLabel*>("207")->pixmap().toImage();
    QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0);
    QTest::mouseClick(about->findChild<QPushButton*>("204"), Qt::LeftButton);
    QTRY_VERIFY(m_window->findChild<AboutDialog*>() == nullptr);
  }

  void extendedHelpNeedsTheHelpDocument()
  {
    m_window->runCommand(503);
    QCOMPARE(m_boxes, QStringList{"error|File TAVIX.HLP must be installed in the HELP path !|Error Msg"});
    QVERIFY(HelpInstance == nullptr);

    // Installed while the program runs, the program's own document is found on the HELP path.
    QVERIFY(QFile::copy(QStringLiteral(TAVIX_EXAMPLES "/../resources/help/Tavix.HLP"), m_helpDir + "/Tavix.HLP"));
    m_boxes.clear();
    m_window->runCommand(503);
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(HelpInstance != nullptr);
    QTRY_VERIFY(HelpInstance->isVisible());
    QCOMPARE(HelpInstance->windowTitle(), QStringLiteral("Tavix Help"));
    const QString text = HelpInstance->browser()->toPlainText();
    QVERIFY(text.contains("Extended help"));
    QVERIFY(text.contains("F3"));
    // The open window goes on with the text it has loaded. Removing the file restores the empty
    // folder for tests that run later.
    QFile::remove(m_helpDir + "/Tavix.HLP");

    // It stands whole on the screen's free area.
    const QRect area = HelpInstance->screen()->availableGeometry();
    QVERIFY2(area.contains(HelpInstance->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(HelpInstance->x()).arg(HelpInstance->y())
                                                               .arg(HelpInstance->width()).arg(HelpInstance->height())));

    // A real click on a link of the contents moves down the document; Back, clicked, comes back.
    QTextBrowser* browser = HelpInstance->browser();
    // A null cursor stands for "no link found yet". The break leaves just the fragment loop; the
    // isNull() test in the outer loop then ends the search.
    QTextCursor link;
    for (QTextBlock block = browser->document()->begin(); block.isValid() && link.isNull(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isAnchor() && it.fragment().charFormat().anchorHref().startsWith('#') &&
            it.fragment().charFormat().anchorHref() != QStringLiteral("#start")) {
          link = QTextCursor(browser->document());
          // One character into the link, so the click lands within its text and not on its edge.
          link.setPosition(it.fragment().position() + 1);
          break;
        }
    QVERIFY(!link.isNull());
    QPushButton* back = HelpInstance->backButton();
    QVERIFY(!back->isEnabled());
    // cursorRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // browser around it.
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(link).center());
    QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_COMPARE(browser->verticalScrollBar()->value(), 0);
  }

  void functionKeysReachTheMainWindow()
  {
    int configure = 0;
    MainWindow::setCommandHandler(1000, [&configure](int command) { configure += command; });
    QTest::keyClick(m_window.get(), Qt::Key_F2);
    QCOMPARE(configure, 1000);
    // The handler holds a reference to a local variable and is registered on the class, not on
    // this window, so it has to be removed before the test ends.
    MainWindow::setCommandHandler(1000, nullptr);
    QTest::keyClick(m_window.get(), Qt::Key_F2);
    QCOMPARE(configure, 1000);

    // F5 brings the active view's frame to the front again, as when a dialog left another
    // frame in front.
    openViews(2);
    activate(1);
    // Set directly, so the layout names view 0 while the area still has view 1 in front. F5 has to
    // go by the layout.
    Layout.ActiveView = ViewSlots[0].client;
    QVERIFY(m_window->functionKey(Qt::Key_F5));
    QCOMPARE(m_window->client()->activeSubWindow(), frameOf(0));
    QVERIFY(!m_window->functionKey(Qt::Key_F7));
  }

  void commandsOfOtherPartsGoToTheirHandlers()
  {
    QList<int> received;
    for (int id : {100, 300, 750, 871, 888})
      MainWindow::setCommandHandler(id, [&received](int command) { received << command; });
    // F4 stands for command 100 and F6 for 300; the other numbers are run through their action or
    // directly.
    QTest::keyClick(m_window.get(), Qt::Key_F4);
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    m_window->commandAction(750)->trigger();
    m_window->runCommand(871);
    m_window->runCommand(888);
    m_window->runCommand(886);  // no handler: nothing happens
    QCOMPARE(received, (QList<int>{100, 300, 750, 871, 888}));
    for (int id : {100, 300, 750, 871, 888})
      MainWindow::setCommandHandler(id, nullptr);

    // Help creates the help window once; after that it is shown again, and Close All closes it.
    int created = 0;
    MainWindow::setCommandHandler(502, [this, &created](int) {
      ++created;
      // The main window is the parent and so deletes the help window with itself.
      auto* help = new QWidget(m_window.get(), Qt::Window);
      m_window->setHelpWindow(help);
      help->show();
    });
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    QVERIFY(m_window->helpWindow() != nullptr && m_window->helpWindow()->isVisible());
    m_window->runCommand(803);
    // Close All hides the help window but keeps it: helpWindow() still returns it, and the next
    // run of 502 shows it without calling the handler again.
    QVERIFY(!m_window->helpWindow()->isVisible());
    m_window->runCommand(502);
    QCOMPARE(created, 1);
    QVERIFY(m_window->helpWindow()->isVisible());
    MainWindow::setCommandHandler(502, nullptr);
  }

  void threeKeyEndsTheProgramAfterTheModifiedPrompt()
  {
    const QStringList names = openViews(1);
    ViewSlots[0].set(Modified, true);
    m_answers = {222};
    QTest::keyClick(m_window.get(), Qt::Key_F3);
    QCOMPARE(m_boxes, QStringList{"prompt|" + names[0] + "|Tavix"});
    QVERIFY(m_window->isVisible());
    QVERIFY(ViewSlots[0].inUse());
    m_boxes.clear();
    // The answers are used up, so the hook returns 223. The prompt appears once more, and this
    // time the window closes and frees the slot.
    QTest::keyClick(m_window.get(), Qt::Key_F3);
    QCOMPARE(m_boxes.size(), 1);
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(!ViewSlots[0].inUse());
  }
};

// Makes the application object and runs the tests on one MainWindowTest. The moc output is
// included below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
