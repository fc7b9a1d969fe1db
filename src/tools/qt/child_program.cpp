#include "tools/qt/child_program.h"

#include "tools/qt/input_guard.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  void reset()
  {
    if (fd >= 0)
      ::close(fd);
    fd = -1;
  }
};

// What the child's standard output or error holds now goes to the sink, up to `most` bytes: a
// child that writes without pause refills the pipe as fast as it is read, and the event loop
// must get its turn between pieces (the notifier fires again while bytes remain). False once
// the write end is closed (or reading fails), so the channel is done.
bool drain(int fd, ChildProgram::Channel channel, const ChildProgram::OutputSink& sink, std::size_t most)
{
  char buffer[4096];
  std::size_t taken = 0;
  while (taken < most) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      taken += static_cast<std::size_t>(n);
      if (sink)
        sink(channel, buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      return true;
    return false;
  }
  return true;
}

// Bytes read per wake-up of a channel while the child runs: a few pipefuls.
constexpr std::size_t PieceOfATurn = 256 * 1024;
// Bytes still read after the child ended: what its pipes held, with room for what something it
// left behind writes meanwhile, which must not keep the run from ending.
constexpr std::size_t RestAfterTheEnd = 4 * 1024 * 1024;

// A descriptor that becomes readable when the child ends, where the kernel offers one.
int openPidFd(int pid)
{
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  return -1;
#endif
}


} // namespace

ChildProgram::ChildProgram() = default;

ChildProgram::~ChildProgram()
{
  cancel();
}

void ChildProgram::cancel()
{
  if (m_pid <= 0)
    return;
  // A second cancel while the first waits out its grace changes nothing.
  if (m_cancelled && m_killTimer != nullptr && m_killTimer->isActive())
    return;
  m_cancelled = true;
  // The group is asked first, so that a compiler can remove what it was writing.
  ::kill(-m_pid, SIGTERM);
  if (m_killTimer != nullptr)
    m_killTimer->start(KillGraceMs);
  else
    ::kill(-m_pid, SIGKILL);
}

ChildResult ChildProgram::run(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingDirectory, const OutputSink& sink)
{
  ChildResult result;
  m_cancelled = false;

  int outPipe[2];
  int errPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    result.errorNumber = errno;
    return result;
  }
  Fd outRead(outPipe[0]), outWrite(outPipe[1]);
  if (::pipe2(errPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    result.errorNumber = errno;
    return result;
  }
  Fd errRead(errPipe[0]), errWrite(errPipe[1]);
  // The child's ends block as a program expects; only our read ends stay non-blocking.
  ::fcntl(outWrite.fd, F_SETFL, 0);
  ::fcntl(errWrite.fd, F_SETFL, 0);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outWrite.fd, 1);
  posix_spawn_file_actions_adddup2(&actions, errWrite.fd, 2);
  if (!workingDirectory.empty())
    posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so that cancel() also stops what the child started (a compiler
  // driver's passes); default signal handling, whatever this program set up.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  sigset_t noMask;
  sigemptyset(&noMask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &noMask);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  // An empty name would make glibc try the PATH's directories themselves.
  int rc = program.empty() ? ENOENT
                           : posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  outWrite.reset();
  errWrite.reset();
  if (rc != 0) {
    result.errorNumber = rc;
    return result;
  }
  result.started = true;
  m_pid = pid;

  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  InputGuard guard(m_inputWindow);
  QTimer killTimer;
  killTimer.setSingleShot(true);
  QObject::connect(&killTimer, &QTimer::timeout, [&] { ::kill(-pid, SIGKILL); });
  m_killTimer = &killTimer;
  QEventLoop loop;
  bool outOpen = true;
  bool errOpen = true;
  bool ended = false;
  int status = 0;

  // Notes that the child has ended and stops the loop, leaving it unreaped: while it is a
  // zombie its process group cannot be taken by another, so what is left of it can still be
  // killed safely.
  auto reap = [&] {
    if (ended)
      return;
    siginfo_t info{};
    int r;
    do
      r = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    while (r < 0 && errno == EINTR);
    if (r < 0 || info.si_pid == pid) {
      ended = true;
      loop.quit();
    }
  };

  QSocketNotifier outNotifier(outRead.fd, QSocketNotifier::Read);
  QSocketNotifier errNotifier(errRead.fd, QSocketNotifier::Read);
  QObject::connect(&outNotifier, &QSocketNotifier::activated, [&] {
    if (outOpen && !drain(outRead.fd, Channel::Output, sink, PieceOfATurn)) {
      outOpen = false;
      outNotifier.setEnabled(false);
    }
  });
  QObject::connect(&errNotifier, &QSocketNotifier::activated, [&] {
    if (errOpen && !drain(errRead.fd, Channel::Error, sink, PieceOfATurn)) {
      errOpen = false;
      errNotifier.setEnabled(false);
    }
  });

  Fd pidFd(openPidFd(pid));
  std::unique_ptr<QSocketNotifier> exitNotifier;
  QTimer exitPoll;
  if (pidFd.fd >= 0) {
    exitNotifier = std::make_unique<QSocketNotifier>(pidFd.fd, QSocketNotifier::Read);
    QObject::connect(exitNotifier.get(), &QSocketNotifier::activated, reap);
  } else {
    // No process descriptor: look for the child's end every few milliseconds.
    QObject::connect(&exitPoll, &QTimer::timeout, reap);
    exitPoll.start(10);
  }

  reap();
  if (!ended)
    loop.exec();
  m_killTimer = nullptr;
  // A cancelled child's group goes whole, whatever of it outlived the child.
  if (m_cancelled)
    ::kill(-pid, SIGKILL);
  pid_t reaped;
  do
    reaped = ::waitpid(pid, &status, 0);
  while (reaped < 0 && errno == EINTR);

  // What the child wrote before it ended is in the pipes already; anything it left behind that
  // still holds them open does not keep us waiting.
  if (outOpen)
    drain(outRead.fd, Channel::Output, sink, RestAfterTheEnd);
  if (errOpen)
    drain(errRead.fd, Channel::Error, sink, RestAfterTheEnd);

  m_pid = -1;
  QGuiApplication::restoreOverrideCursor();

  if (WIFSIGNALED(status)) {
    result.crashed = true;
    result.exitCode = WTERMSIG(status);
  } else if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  result.cancelled = m_cancelled;
  return result;
}
