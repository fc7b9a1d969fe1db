#pragma once
// While one lives, a write to a pipe whose reader has gone fails with EPIPE on this thread
// instead of ending the program: a printer port mapped to a named pipe may lose its reader at any
// time. A SIGPIPE raised meanwhile is taken back before the signal mask is restored.

#include <signal.h>

class PipeSignalHeld {
public:
  PipeSignalHeld();
  ~PipeSignalHeld();
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
  sigset_t m_saved;
};
