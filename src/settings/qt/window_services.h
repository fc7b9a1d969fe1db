#pragma once
// Window-system services the whole program uses: the fatal window-error report and the
// centring of dialogs.

#include <QString>

class QObject;
class QWidget;

// Beeps, writes "WinGetLastError=%X," and "Error = %s," to standard output, shows the message
// in an error box titled "Tavix Velo error" when an owner is given, then quits the event loop
// when `quit` is set: the program cannot go on without the window that failed.
void ReportWindowError(QWidget* owner, bool quit, unsigned lastError, const QString& message);

// Moves the window so that its middle is the middle of the screen, keeps its size, shows it and
// activates it.
void CentreOnScreen(QWidget* window);
