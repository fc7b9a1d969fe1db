#pragma once
// SIGTERM and SIGHUP (a kill, the end of the login session) ask the program to end as F3 ends.
// A signal handler may do next to nothing, so it only writes the signal's number into a pipe
// whose other end the message loop watches; the loop does the ending. A second signal while the
// first is being dealt with ends the program at once, as it did before: an end that hangs can
// still be killed.

class EndSignals {
public:
  // Installs the handlers; false when the pipe or a handler could not be had (the signals then
  // keep their default action).
  static bool install();
  // Puts the handlers back as they were and closes the pipe.
  static void uninstall();
  // The pipe's end to watch: readable once a signal came. -1 when not installed.
  static int readFd();
  // The number of the last signal that came, 0 when none; empties the pipe.
  static int take();
};
