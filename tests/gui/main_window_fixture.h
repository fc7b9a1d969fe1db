#pragma once
// A main window on fresh program state for GUI tests; message boxes and prompts are answered by
// the test instead of a person.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "settings/layout_state.h"
#include "settings/qt/ini_settings_store.h"
#include "app/qt/main_window.h"
#include "settings/user_settings.h"
#include "document/view_slot.h"

class MainWindowFixture {
protected:
  QTemporaryDir m_dir;
  std::unique_ptr<IniSettingsStore> m_store;
  std::unique_ptr<MainWindow> m_window;
  QStringList m_boxes;   // "kind|text|title" of every box and prompt shown
  QList<int> m_answers;  // answers of the coming prompts; CONTINUE when used up

  void recordMessages()
  {
    m_boxes.clear();
    m_answers.clear();
    MainWindow::setMessageHook([this](const QString& kind, const QString& text, const QString& title) {
      m_boxes << kind + "|" + text + "|" + title;
      return m_answers.isEmpty() ? 223 : m_answers.takeFirst();
    });
  }

  // A shown, active main window of 900 x 700 with a user profile of its own.
  bool startMainWindow()
  {
    recordMessages();
    resetUserSettings();
    resetLayout();
    resetViewSlots();
    m_store = std::make_unique<IniSettingsStore>(m_dir.filePath("profile.ini"));
    m_window = std::make_unique<MainWindow>(*m_store);
    m_window->resize(900, 700);
    m_window->show();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
  }

  // Writes `bytes` to `relative` in the test's own folder, making the folders it names; its path,
  // or empty when it could not be written.
  QString writeFile(const QString& relative, const QByteArray& bytes)
  {
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return {};
    return path;
  }

  void stopMainWindow()
  {
    m_window.reset();
    m_store.reset();
  }

  // The user goes to another window and comes back to the main window.
  bool comeBack()
  {
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowActive(&other))
      return false;
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
      return false;
    QTest::qWait(20);
    return true;
  }
};
