#include "app/qt/application.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QSocketNotifier>

#include "app/command_line.h"
#include "app/end_signals.h"
#include "app/frame_rect.h"
#include "view/exit_module.h"
#include "settings/layout_state.h"
#include "app/programme_check.h"
#include "settings/qt/ini_settings_store.h"
#include "app/qt/main_window.h"
#include "app/qt/tavix_application.h"
#include "tools/qt/tool_bar.h"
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

// A kill or the end of the login session: the program ends as F3 ends it, asking nothing. A
// prompt that is up is answered CANCEL (it was asking about ending or closing, which is what
// happens now anyway), so that its caller goes back before the end runs.
void endFromOutside(MainWindow& window)
{
  EndingFromOutside = true;
  if (auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
    prompt->reject();
  QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
}

// The desktop session is about to end: the user is asked about modified documents while the
// session manager lets us, and may keep the session going. The end itself comes afterwards, as
// a close or a signal.
void askAtSessionEnd(MainWindow& window, QSessionManager& manager)
{
  if (!manager.allowsInteraction())
    return;
  const bool go = askBeforeSessionEnds(window);
  manager.release();
  if (!go)
    manager.cancel();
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
    // A view no larger than its frame's border cannot be used or even seen.
    Layout.ChildWidth = std::max(ProfileWindow.childWidth, MinimumFrameWidth);
    Layout.ChildHeight = std::max(ProfileWindow.childHeight, MinimumFrameHeight);
  }

  readColour1(store, UserSettings);
  auto window = std::make_unique<MainWindow>(store);
  readStartSettings(store, UserSettings);
  resetViewSlots();
  Start.ToolBarAtStart = UserSettings.toolBar != 0;
  // The tool menu is part of the frame from the start when the tool bar is a menu and shown.
  if (UserSettings.toolMenu != 0 && UserSettings.toolBar != 0)
    if (ToolBar* toolBar = ToolBar::current())
      toolBar->buildToolMenu();
  window->updateOptionChecks();

  // The stored place is the whole frame, counted from the bottom left of the screen. A place
  // stored on a larger screen, or at another scale, comes back where it can be reached.
  FrameRect frame = frameFromStored({UserSettings.mainX, UserSettings.mainY, UserSettings.mainW, UserSettings.mainH},
                                    MainWindow::storedScreenHeight());
  QScreen* screen = QGuiApplication::screenAt(QPoint(frame.x + frame.width / 2, frame.y + frame.height / 2));
  if (screen == nullptr)
    screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    frame = bringOnScreen(frame, {area.x(), area.y(), area.width(), area.height()});
  }
  window->placeMainFrame(QRect(frame.x, frame.y, frame.width, frame.height));
  window->show();
  window->activateWindow();
  return window;
}

int runTavix(int argc, char** argv)
{
  installProgrammeCheckHandler(reinterpret_cast<const void*>(&runTavix),
                               reinterpret_cast<const void*>(&SourceViewWidget::staticMetaObject));
  // The words are Tavix's own: Qt would take "-style x", "-reverse", "-session x" and the like out
  // of them (and act on them) if it saw them, so it gets the program name only.
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i)
    words.emplace_back(argv[i]);
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  TavixApplication application(qtArgc, qtArgv);
  QApplication::setApplicationName(QStringLiteral("Tavix"));
  QApplication::setQuitOnLastWindowClosed(false);

  IniSettingsStore store;
  // From here a SIGTERM or SIGHUP waits in the pipe until the loop below takes it.
  EndSignals::install();
  std::unique_ptr<MainWindow> window = startTavix(store, words);
  loadExitModule({}, &application);
  std::optional<QSocketNotifier> ending;
  if (EndSignals::readFd() >= 0) {
    ending.emplace(EndSignals::readFd(), QSocketNotifier::Read);
    QObject::connect(&*ending, &QSocketNotifier::activated, window.get(), [&window] {
      if (EndSignals::take() != 0)
        endFromOutside(*window);
    });
  }
  QObject::connect(&application, &QGuiApplication::commitDataRequest, window.get(),
                   [&window](QSessionManager& manager) { askAtSessionEnd(*window, manager); }, Qt::DirectConnection);

  int result = 0;
  for (;;) {
    result = QApplication::exec();
    if (confirmModifiedAfterLoop(*window))
      break;
    window->show();
  }
  window.reset();
  EndSignals::uninstall();
  return result;
}
