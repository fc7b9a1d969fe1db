#pragma once
// Ending the program: the prompts for modified views, closing them and saving the settings.

class DocumentHost;
class SettingsStore;

// Asks about every modified view in slot order and closes each view; a CANCEL stops it there
// (views already closed stay closed) and returns false. Otherwise writes the exit settings and
// returns true: the caller then quits the message loop.
bool TerminateProgram(DocumentHost& host, SettingsStore& store, bool mainFrameNormal, bool toolBarDialogExists);

// Set when the program is ended from outside (SIGTERM, SIGHUP): the end asks nothing, as no one
// may be there to answer, and views still modified are closed as they stand.
extern bool EndingFromOutside;

// Before the desktop session ends: asks once about every modified document, changing nothing.
// False when the user cancelled: the session is asked not to end.
bool askBeforeSessionEnds(DocumentHost& host);

// After the message loop: asks again about views still modified. False when the user cancelled:
// the program goes back to its message loop.
bool confirmModifiedAfterLoop(DocumentHost& host);
