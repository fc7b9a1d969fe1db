/*
 * Blocks SIGPIPE on the constructing thread, then discards a newly pending one and restores the
 * mask; both ends must run on the same thread.
 */
#include "settings/pipe_signal_held.h"

#include <pthread.h>
#include <ctime>

namespace {

sigset_t pipeSignal()
{
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  return pipe;
}

} // namespace

PipeSignalHeld::PipeSignalHeld()
{
  const sigset_t pipe = pipeSignal();
  pthread_sigmask(SIG_BLOCK, &pipe, &m_saved);
}

PipeSignalHeld::~PipeSignalHeld()
{
  const sigset_t pipe = pipeSignal();
  sigset_t pending;
  sigpending(&pending);
  // One that was held already before stays for whoever held it.
  if (sigismember(&pending, SIGPIPE) == 1 && sigismember(&m_saved, SIGPIPE) == 0) {
    // A zero timeout makes this a poll. It must precede the restored mask, which would deliver the
    // signal.
    const timespec now{0, 0};
    sigtimedwait(&pipe, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &m_saved, nullptr);
}
