#pragma once
// Runs a child program the way every tool of this program does: looked up on PATH, started
// without a shell, its output collected while it runs, and the window kept painting meanwhile.
//
//   ChildProgram child;
//   ChildResult r = child.run("cc", {"-c", "my file.c"}, "/some/dir",
//                             [&](ChildProgram::Channel, const char* data, std::size_t size) { ... });
//
// run() returns when the child has ended (or could not start). While it waits it
// - runs a local event loop that takes every event, so windows repaint and timers fire, but the
//   user's input (keys, clicks, the wheel, shortcuts, a window's close) reaches only the input
//   window given to setInputWindow() and the windows it opens; anywhere else it is refused
//   there and then, never held back to act once the run has ended;
// - shows the wait pointer (an override cursor, restored before it returns);
// - reads the child's standard output and standard error as soon as they hold anything, in
//   pieces of at most 4096 bytes, and hands each piece to the callback, so a child that writes
//   any amount never blocks on a full pipe; a child that writes without pause still leaves the
//   loop its turn every few hundred kB. Pieces of one channel keep their order; the order
//   between the two channels is the order in which they were read.
// The child's standard input is /dev/null (it has no console to ask), its environment is this
// program's, and it runs in its own process group.
//
// The program name is looked up on PATH as given (no suffix is added); a name with a '/' is used
// as a path, relative to `workingDirectory` when that is not empty. The argument words reach the
// child exactly as given: blanks, quotes, ';', '$' and the like mean nothing here.
//
// cancel() (from the callback or from anything the local loop runs, such as a Cancel button of
// the input window) asks the child's process group to end (SIGTERM) and kills it (SIGKILL) when
// it has not ended a moment later; whatever of the group is left when the child has ended is
// killed too. run() then returns with `cancelled` set.
// One ChildProgram runs one child at a time; run() is not re-entrant on the same object.

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QTimer;

struct ChildResult {
  bool started = false;   // the program was found and executed
  int errorNumber = 0;    // when not started: the system's error number (ENOENT, EACCES, ...)
  int exitCode = 0;       // when started: its exit code, or the signal number when it crashed
  bool crashed = false;   // it was ended by a signal (a kill by cancel() included)
  bool cancelled = false; // cancel() was called while it ran
};

class ChildProgram {
public:
  enum class Channel { Output, Error };
  using OutputSink = std::function<void(Channel channel, const char* data, std::size_t size)>;

  ChildProgram();
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  // Runs `program` with `arguments` (not counting the program's own name) in `workingDirectory`
  // (empty: this program's current directory) and waits for it as described above. `sink` may
  // be empty when the output is not wanted; it is still read, so the child never blocks.
  ChildResult run(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingDirectory, const OutputSink& sink);

  // The window that takes the user's input during a run (with its children and the windows it
  // opens); none: all input is refused while a child runs.
  void setInputWindow(QWidget* window) { m_inputWindow = window; }

  // Stops a running child; does nothing when none runs.
  void cancel();
  bool isRunning() const { return m_pid > 0; }

  // How long a cancelled child has to end after SIGTERM before SIGKILL ends it.
  static constexpr int KillGraceMs = 300;

private:
  int m_pid = -1;
  bool m_cancelled = false;
  QPointer<QWidget> m_inputWindow;
  QTimer* m_killTimer = nullptr;  // while run() waits
};
