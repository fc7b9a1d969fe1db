#pragma once
// Faults of the file system that a test can cause without mounting anything: file permissions
// that hold even when the tests run as root, and a disk that fills up part way through a write.

#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

// While it lives, this thread's file accesses obey the permission bits: root's overrides of
// them are taken out of its effective capabilities (they stay permitted, so they come back).
class PermissionsHonoured {
public:
  PermissionsHonoured()
  {
    m_header.version = _LINUX_CAPABILITY_VERSION_3;
    m_header.pid = 0;
    if (syscall(SYS_capget, &m_header, m_saved) != 0)
      return;
    __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
    m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
  }
  ~PermissionsHonoured()
  {
    if (m_lowered)
      syscall(SYS_capset, &m_header, m_saved);
  }
  PermissionsHonoured(const PermissionsHonoured&) = delete;
  PermissionsHonoured& operator=(const PermissionsHonoured&) = delete;

private:
  __user_cap_header_struct m_header{};
  __user_cap_data_struct m_saved[2]{};
  bool m_lowered = false;
};

// While it lives, no file of this process grows past `bytes`: a write that would fails as on a
// full disk (EFBIG; the signal the kernel would send as well is ignored meanwhile).
class DiskFullAfter {
public:
  explicit DiskFullAfter(uint64_t bytes)
  {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_oldSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFullAfter()
  {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    signal(SIGXFSZ, m_oldSignal);
  }
  DiskFullAfter(const DiskFullAfter&) = delete;
  DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
  rlimit m_saved{};
  sighandler_t m_oldSignal = SIG_DFL;
};
