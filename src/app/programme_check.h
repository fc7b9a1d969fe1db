#pragma once
// Reports a fatal access violation before the system's own handling ends the program.

#include <cstddef>
#include <cstdint>
#include <string>

struct ProgrammeCheckRegisters {
  uint64_t eax, ebx, ecx, edx, edi, esi, cs, eip;
};

// The report text: "Access Violation, main=%X, Child=%X, ExcpAdd=%X \nEAX=%X, ..." with upper-case
// hexadecimal numbers. Writes at most `size` - 1 bytes and a NUL; returns the length. Safe to
// call from a signal handler.
size_t formatProgrammeCheck(char* out, size_t size, uint64_t mainAddress, uint64_t childAddress,
                            uint64_t faultAddress, const ProgrammeCheckRegisters& registers);

// Installs the handler for SIGSEGV, the access violation: it writes the report to standard error, then lets
// the default action follow. No box is shown: nothing that draws can be trusted inside a
// fatal-signal handler.
void installProgrammeCheckHandler(const void* mainAddress, const void* childAddress);
