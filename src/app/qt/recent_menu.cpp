#include "app/qt/recent_menu.h"

#include <QFile>
#include <QMenuBar>

#include "app/qt/main_window.h"
#include "language/file_type_list.h"
#include "settings/user_settings.h"

RecentMenu::RecentMenu(MainWindow& window) : QMenu(QStringLiteral("&Recent"), &window), m_window(window)
{
  setObjectName(QString::number(MenuId));
  connect(this, &QMenu::aboutToShow, this, &RecentMenu::refill);
  // The key opens the submenu where it stands in the action bar, so that the arrow keys, Enter
  // and the digits choose in it.
  auto* key = new QAction(this);
  key->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4));
  key->setShortcutContext(Qt::WindowShortcut);
  connect(key, &QAction::triggered, this, [this] {
    m_window.activateWindow();
    m_window.menuBar()->setActiveAction(menuAction());
  });
  window.addAction(key);
  refill();
}

void RecentMenu::refill()
{
  clear();
  const std::vector<std::string>& paths = UserSettings.recentFiles.paths();
  if (paths.empty()) {
    addAction(QStringLiteral("No recent files"))->setEnabled(false);
    return;
  }
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string path = paths[i];
    // 1 to 9, then 0 for the tenth, as the digit keys lie; a menu takes "&" for a mnemonic, so
    // the name's own are doubled.
    const QString name = QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
    const QString text = QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(QString(name).replace(u'&', QStringLiteral("&&")));
    QAction* item = addAction(text);
    item->setObjectName(QString::number(FirstItemId + static_cast<int>(i)));
    // Opened as Allocate's Enter opens a typed name: its language from an upper-cased copy.
    connect(item, &QAction::triggered, &m_window, [window = &m_window, path] {
      window->openFile(path, languageOfOpenedFile(path));
    });
  }
}
