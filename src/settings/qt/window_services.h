#pragma once
// Window-system services the whole program uses: the fatal window-error report, the centring of
// dialogs and titles that show every character.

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

// `title` with each control character (a file name may hold a line end or a tab) as the visible
// symbol the Control Pictures block has for it, so that a title bar or a menu item stays one line.
QString visibleTitle(const QString& title);
