#include "app/qt/application.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/command_line.h"
#include "view/exit_module.h"
#include "settings/layout_state.h"
#include "app/programme_check.h"
#include "settings/qt/ini_settings_store.h"
#include "app/qt/main_window.h"
#include "app/terminate_program.h"
#include "settings/user_settings.h"
#include "document/view_slot.h"
#include "language/language_profile.h"
#include "language/language_tables.h"
#include "view/qt/source_view_widget.h"

namespace {

void loadProfileOrFlag(const std::string& name)
{
  if (!loadLanguageProfile(name))
    Start.ParameterErrorPending = true;
}


} // namespace

std::unique_ptr<MainWindow> startTavix(SettingsStore& store, const std::vector<std::string>& words)
{
  Start = StartState{};
  resetUserSettings();
  resetLayout();
  resetViewSlots();
  resetLanguageTables();

  // The stored profile first, then the one the command line names, read over it.
  Start.StartFileName = readProfileName(store);
  UserSettings.profile = Start.StartFileName;
  if (!Start.StartFileName.empty())
    loadProfileOrFlag(Start.StartFileName);
  const CommandLine line = parseCommandLine(words);
  Start.StartFileName = line.fileName;
  Start.OpenAtFirstPaint = line.openAtFirstPaint;
  if (line.profile)
    loadProfileOrFlag(*line.profile);
  if (line.parameterError)
    Start.ParameterErrorPending = true;
  // A profile's "Window" line gives defaults; stored settings, read below, override them.
  if (ProfileWindow.set) {
    UserSettings.mainX = ProfileWindow.x;
    UserSettings.mainY = ProfileWindow.y;
    UserSettings.mainW = ProfileWindow.width;
    UserSettings.mainH = ProfileWindow.height;
    Layout.ChildWidth = ProfileWindow.childWidth;
    Layout.ChildHeight = ProfileWindow.childHeight;
  }

  readColour1(store, UserSettings);
  auto window = std::make_unique<MainWindow>(store);
  readStartSettings(store, UserSettings);
  resetViewSlots();
  Start.ToolBarAtStart = UserSettings.toolBar != 0;
  window->updateOptionChecks();

  // The stored position has its origin at the bottom left of the screen.
  QScreen* screen = QGuiApplication::primaryScreen();
  const int screenHeight = screen ? screen->geometry().height() : 600;
  window->setGeometry(UserSettings.mainX, screenHeight - UserSettings.mainY - UserSettings.mainH,
                      UserSettings.mainW, UserSettings.mainH);
  window->show();
  window->activateWindow();
  return window;
}

int runTavix(int argc, char** argv)
{
  installProgrammeCheckHandler(reinterpret_cast<const void*>(&runTavix),
                               reinterpret_cast<const void*>(&SourceViewWidget::staticMetaObject));
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tavix"));
  QApplication::setQuitOnLastWindowClosed(false);

  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i)
    words.emplace_back(argv[i]);
  IniSettingsStore store;
  std::unique_ptr<MainWindow> window = startTavix(store, words);
  loadExitModule({}, &application);

  int result = 0;
  for (;;) {
    result = QApplication::exec();
    if (confirmModifiedAfterLoop(*window))
      break;
    window->show();
  }
  window.reset();
  return result;
}
