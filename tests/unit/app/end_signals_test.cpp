// A SIGTERM or SIGHUP is handed to the message loop through a pipe; a second one while the first
// is under way ends the program as the signal's default does. Each case runs in a child process,
// since the signals are the process's own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/end_signals.h"

namespace {

// What became of a child that ran `body`: its exit code, or 100 + the signal that ended it.
template <typename Body> int outcome(Body body)
{
  const pid_t child = fork();
  if (child == 0)
    _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? 100 + WTERMSIG(status) : WEXITSTATUS(status);
}

bool readable(int fd)
{
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

} // namespace

TEST(EndSignals, TheFirstSignalReachesThePipeTheSecondEndsTheProgram)
{
  for (const int number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(number);
    const int result = outcome([number] {
      if (!EndSignals::install() || readable(EndSignals::readFd()))
        return 1;
      // Child programs must not inherit the pipe.
      if ((fcntl(EndSignals::readFd(), F_GETFD) & FD_CLOEXEC) == 0)
        return 2;
      raise(number);
      if (!readable(EndSignals::readFd()) || EndSignals::take() != number)
        return 3;
      if (readable(EndSignals::readFd()) || EndSignals::take() != 0)
        return 4;
      raise(number);
      return 5;
    });
    EXPECT_EQ(result, 100 + number);
  }
}

TEST(EndSignals, UninstallGivesTheSignalsTheirDefaultBack)
{
  const int result = outcome([] {
    if (!EndSignals::install())
      return 1;
    EndSignals::uninstall();
    if (EndSignals::readFd() != -1)
      return 2;
    raise(SIGHUP);
    return 3;
  });
  EXPECT_EQ(result, 100 + SIGHUP);
}
