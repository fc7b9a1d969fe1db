/*
 * Checks the text written for an access violation, the signal handler that reports it before the
 * process ends, and the lines made for a window error. The handler is installed inside death
 * tests, so the signal ends a child process and not the test program.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

#include "app/programme_check.h"
#include "settings/window_error.h"

namespace {

TEST(ProgrammeCheck, ReportText)
{
  char text[300];
  const ProgrammeCheckRegisters r{0xA, 0xB, 0xC, 0xD, 0xE, 0xF, 0x33, 0xBEEF};
  formatProgrammeCheck(text, sizeof text, 0x1000, 0x2000, 0, r);
  EXPECT_STREQ(text, "Access Violation, main=1000, Child=2000, ExcpAdd=0 \nEAX=A, EBX=B, ECX=C, EDX=D \n"
                     "EDI=E, ESI=F, CS=33, EIP=BEEF ");
  char small[10];
  // The return value exceeds the buffer size when the text is cut, as with snprintf; nine
  // characters and the terminator fit.
  EXPECT_GT(formatProgrammeCheck(small, sizeof small, 1, 2, 3, r), sizeof small);
  EXPECT_STREQ(small, "Access Vi");
}

TEST(ProgrammeCheckDeathTest, AccessViolationIsReportedThenTheProgramDies)
{
  // This style runs the test program anew for the child instead of only forking, so threads of the
  // parent do not matter.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        installProgrammeCheckHandler(reinterpret_cast<const void*>(0x1234), nullptr);
        std::raise(SIGSEGV);
      },
      "Access Violation, main=1234, Child=0, ExcpAdd=");
}

TEST(ProgrammeCheckDeathTest, BusErrorIsNotReportedAsAnAccessViolation)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        installProgrammeCheckHandler(reinterpret_cast<const void*>(0x1234), nullptr);
        std::raise(SIGBUS);
      },
      // Under AddressSanitizer its own SIGBUS handler ends the process instead of the signal.
      [](int status) { return WIFSIGNALED(status) ? WTERMSIG(status) == SIGBUS : WEXITSTATUS(status) != 0; },
      testing::Not(testing::HasSubstr("Access Violation")));
}

TEST(WindowError, TwoLines)
{
  // The code is printed in upper-case hexadecimal, and an empty message drops the second line.
  EXPECT_EQ(windowErrorLines(0x1F, "no frame"), "WinGetLastError=1F,\nError = no frame,\n");
  EXPECT_EQ(windowErrorLines(0, ""), "WinGetLastError=0,\n");
}

} // namespace
