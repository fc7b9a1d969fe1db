/*
 * Turns the first SIGTERM or SIGHUP into one byte in a pipe, which take() reads outside the
 * handler. install() opens the pipe before setting the handlers, and uninstall() restores the
 * saved actions before closing it, so onSignal() does not write to a closed descriptor. Asked
 * sends a second signal to the default action.
 */
#include "app/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int Signals[] = {SIGTERM, SIGHUP};

int ReadEnd = -1;
int WriteEnd = -1;
volatile sig_atomic_t Asked = 0;
struct sigaction Saved[sizeof Signals / sizeof Signals[0]];

void onSignal(int number)
{
  if (Asked != 0) {
    // Asked once already: whatever is under way, this one ends the program.
    signal(number, SIG_DFL);
    // The signal is blocked while its own handler runs, so the raised one takes effect on return.
    raise(number);
    return;
  }
  Asked = 1;
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = write(WriteEnd, &byte, 1);
  errno = saved;
}

} // namespace

bool EndSignals::install()
{
  if (ReadEnd >= 0)
    return true;
  int ends[2];
  // Child programs must not inherit it; the handler must never block on a full pipe.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    return false;
  ReadEnd = ends[0];
  WriteEnd = ends[1];
  Asked = 0;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < sizeof Signals / sizeof Signals[0]; ++i) {
    if (sigaction(Signals[i], &action, &Saved[i]) != 0) {
      for (size_t j = 0; j < i; ++j)
        sigaction(Signals[j], &Saved[j], nullptr);
      close(ReadEnd);
      close(WriteEnd);
      ReadEnd = WriteEnd = -1;
      return false;
    }
  }
  return true;
}

void EndSignals::uninstall()
{
  if (ReadEnd < 0)
    return;
  for (size_t i = 0; i < sizeof Signals / sizeof Signals[0]; ++i)
    sigaction(Signals[i], &Saved[i], nullptr);
  close(ReadEnd);
  close(WriteEnd);
  ReadEnd = WriteEnd = -1;
  Asked = 0;
}

int EndSignals::readFd()
{
  return ReadEnd;
}

int EndSignals::take()
{
  int last = 0;
  unsigned char byte = 0;
  // The non-blocking read fails once the pipe is empty, which ends the loop; Asked stays set.
  while (ReadEnd >= 0 && read(ReadEnd, &byte, 1) == 1)
    last = byte;
  return last;
}
