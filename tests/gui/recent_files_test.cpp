// The Recent list: the files opened lately, however they were opened, in the action bar's Recent
// menu and behind Shift+F4; chosen there they open as Allocate's Enter opens them, and the list
// comes back in the next run from the user profile.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

#include "main_window_fixture.h"

#include "app/qt/recent_menu.h"
#include "settings/recent_files.h"

class RecentFilesTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  QMenu* recentMenu() const { return m_window->findChild<QMenu*>(QString::number(RecentMenu::MenuId)); }
  QStringList itemTexts() const
  {
    QStringList texts;
    for (QAction* action : recentMenu()->actions())
      texts << action->text();
    return texts;
  }
  // The menu as the user sees it when it opens.
  QStringList shownItems()
  {
    QMenu* menu = recentMenu();
    QTest::keyClick(m_window.get(), Qt::Key_F4, Qt::ShiftModifier);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
      return {"(not shown)"};
    const QStringList texts = itemTexts();
    QTest::keyClick(menu, Qt::Key_Escape);
    return texts;
  }
  void drop(const QString& path)
  {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = m_window->client()->geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &event);
  }
  int openViews() const { return static_cast<int>(m_window->client()->subWindowList().size()); }
  QString activePath() const
  {
    const std::optional<int> slot = slotOfClient(m_window->client()->activeSubWindow()->widget());
    return slot ? QString::fromStdString(std::string(ViewSlots[*slot].filePath())) : QString();
  }

private slots:
  void init() { QVERIFY(startMainWindow()); }
  void cleanup() { stopMainWindow(); }

  // Opened by name (as the command line and Allocate do) and by a drop, a relative name by its
  // whole path, a file opened again moved to the top; the list as stored by the program's end.
  void theFilesOpenedLatelyNewestFirst()
  {
    QCOMPARE(shownItems(), QStringList{"No recent files"});
    const QString a = writeFile("a.c", "int a;\n");
    const QString b = writeFile("sub/b & c.pas", "begin end.\n");
    const QString d = writeFile("d.asm", "nop\n");
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_window->openFile(QStringLiteral("a.c"), 5);
    QDir::setCurrent(cwd);
    QCOMPARE(openViews(), 1);
    drop(b);
    QCOMPARE(openViews(), 2);
    m_window->openFile(d, 2);
    m_window->openFile(a, 5);
    QCOMPARE(openViews(), 4);
    QCOMPARE(shownItems(), (QStringList{"&1 " + a, "&2 " + d, "&3 " + QString(b).replace("&", "&&")}));
    // A file that cannot be opened is not one opened lately.
    recordMessages();
    m_window->openFile(m_dir.filePath("missing.c"), 5);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(itemTexts().size(), 3);

    m_window->close();
    IniSettingsStore stored(m_dir.filePath("profile.ini"));
    const std::optional<std::string> value = stored.readString(RecentFilesKey);
    QVERIFY(value);
    const RecentFiles list = RecentFiles::fromBytes(*value);
    QCOMPARE(list.paths(), (std::vector<std::string>{a.toStdString(), d.toStdString(), b.toStdString()}));
  }

  // Shift+F4 and a digit, or the menu clicked in the action bar and an item clicked: the file
  // opens in a new view with the language of its type, as Allocate's Enter opens a name.
  void aChosenFileOpensAsAllocateOpensIt()
  {
    const QString a = writeFile("one.c", "int a;\n");
    const QString b = writeFile("two.pas", "begin end.\n");
    for (const QString& path : {a, b})
      UserSettings.recentFiles.opened(path.toStdString());
    QMenu* menu = recentMenu();

    QTest::keyClick(m_window.get(), Qt::Key_F4, Qt::ShiftModifier);
    QTRY_VERIFY(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_2);
    QTRY_COMPARE(openViews(), 1);
    QCOMPARE(activePath(), a);
    QCOMPARE(ViewSlots[slotOfClient(m_window->client()->activeSubWindow()->widget()).value()].language, 5);
    QVERIFY(!menu->isVisible());

    QMenuBar* bar = m_window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    // The file just opened is on top now.
    QCOMPARE(itemTexts(), (QStringList{"&1 " + a, "&2 " + b}));
    QAction* second = menu->findChild<QAction*>(QString::number(RecentMenu::FirstItemId + 1));
    QVERIFY(second);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(second).center());
    QTRY_COMPARE(openViews(), 2);
    QCOMPARE(activePath(), b);
    QCOMPARE(ViewSlots[slotOfClient(m_window->client()->activeSubWindow()->widget()).value()].language, 3);
  }
};

QTEST_MAIN(RecentFilesTest)
#include "recent_files_test.moc"
