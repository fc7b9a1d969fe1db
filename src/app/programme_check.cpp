/*
 * Catches SIGSEGV, formats the fault address, two addresses recorded beforehand and the registers
 * into a stack buffer, writes that to standard error and raises the signal again. The two
 * addresses are stored before the handler is armed, so a report cannot find them unset.
 */
#include "app/programme_check.h"

#include <csignal>
#include <cstring>
#include <ucontext.h>
#include <unistd.h>

namespace {

uint64_t MainAddress = 0;
uint64_t ChildAddress = 0;

// A tiny appender that works inside a signal handler (no allocation, no locale).
struct Writer {
  char* out;
  size_t size;
  // Counts the whole text, even what did not fit, so that a caller can tell it was cut.
  size_t length = 0;

  void text(const char* s)
  {
    while (*s != 0) {
      // One byte is held back for the NUL; adding to the length instead of subtracting from the
      // size keeps a size of 0 from wrapping round.
      if (length + 1 < size)
        out[length] = *s;
      ++length;
      ++s;
    }
  }
  void hex(uint64_t value)
  {
    // 64 bits need at most 16 digits. They are found lowest first and sent out backwards: 0x1A is
    // stored as "A", "1" and appears as "1A". The do loop makes zero print as "0".
    char digits[17];
    int n = 0;
    do {
      digits[n++] = "0123456789ABCDEF"[value & 0xF];
      value >>= 4;
    } while (value != 0);
    while (n > 0) {
      const char c[2] = {digits[--n], 0};
      text(c);
    }
  }
};

void onFatalSignal(int signal, siginfo_t* info, void* context)
{
  // Stays all zero on processors other than x86-64.
  ProgrammeCheckRegisters registers{};
#if defined(__x86_64__)
  const auto* uc = static_cast<const ucontext_t*>(context);
  const greg_t* g = uc->uc_mcontext.gregs;
  registers = {static_cast<uint64_t>(g[REG_RAX]), static_cast<uint64_t>(g[REG_RBX]),
               static_cast<uint64_t>(g[REG_RCX]), static_cast<uint64_t>(g[REG_RDX]),
               static_cast<uint64_t>(g[REG_RDI]), static_cast<uint64_t>(g[REG_RSI]),
               static_cast<uint64_t>(g[REG_CSGSFS] & 0xFFFF), static_cast<uint64_t>(g[REG_RIP])};
#endif
  char report[512];
  const size_t length = formatProgrammeCheck(report, sizeof report, MainAddress, ChildAddress,
                                             reinterpret_cast<uint64_t>(info->si_addr), registers);
  // The length may exceed the buffer; then only the bytes before the NUL are written.
  const size_t shown = length < sizeof report ? length : sizeof report - 1;
  [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, report, shown);
  written = ::write(STDERR_FILENO, "\n", 1);
  // The system's own handling follows: the default action of the signal, raised again.
  std::signal(signal, SIG_DFL);
  // The signal is blocked while its handler runs, so this one waits and takes effect when the
  // handler returns.
  std::raise(signal);
}

} // namespace

size_t formatProgrammeCheck(char* out, size_t size, uint64_t mainAddress, uint64_t childAddress,
                            uint64_t faultAddress, const ProgrammeCheckRegisters& r)
{
  Writer w{out, size};
  w.text("Access Violation, main=");
  w.hex(mainAddress);
  w.text(", Child=");
  w.hex(childAddress);
  w.text(", ExcpAdd=");
  w.hex(faultAddress);
  w.text(" \nEAX=");
  w.hex(r.eax);
  w.text(", EBX=");
  w.hex(r.ebx);
  w.text(", ECX=");
  w.hex(r.ecx);
  w.text(", EDX=");
  w.hex(r.edx);
  w.text(" \nEDI=");
  w.hex(r.edi);
  w.text(", ESI=");
  w.hex(r.esi);
  w.text(", CS=");
  w.hex(r.cs);
  w.text(", EIP=");
  w.hex(r.eip);
  w.text(" ");
  if (size > 0)
    out[w.length < size ? w.length : size - 1] = 0;
  return w.length;
}

void installProgrammeCheckHandler(const void* mainAddress, const void* childAddress)
{
  MainAddress = reinterpret_cast<uint64_t>(mainAddress);
  ChildAddress = reinterpret_cast<uint64_t>(childAddress);
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  // SA_SIGINFO hands over the fault address and context; SA_RESETHAND restores the default on
  // entry, so a second fault inside the handler cannot enter it again.
  action.sa_flags = SA_SIGINFO | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  // Only an access violation is reported as one; a bus error and the other fatal signals keep
  // the system's own handling.
  sigaction(SIGSEGV, &action, nullptr);
}
