#include "settings/printer_port.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <stdlib.h>
#include <string>
#include <unistd.h>

TEST(PrinterPort, NamesAndPaths)
{
  EXPECT_EQ(printerPortNumber("LPT1"), 1);
  EXPECT_EQ(printerPortNumber("LPT3"), 3);
  for (const char* bad : {"LPT0", "LPT4", "lpt1", "LPT", "LPT12", ""})
    EXPECT_FALSE(printerPortNumber(bad)) << bad;

  // An inherited value would replace /dev/lp1 in the checks below.
  unsetenv("TAVIX_LPT2");
  EXPECT_EQ(printerPortPath(1), "/dev/lp0");
  EXPECT_EQ(printerPortPath(2), "/dev/lp1");
  EXPECT_EQ(printerPortPath(3), "/dev/lp2");
  EXPECT_EQ(printerPortPath(4), "");
  setenv("TAVIX_LPT2", "/tmp/printed.txt", 1);
  EXPECT_EQ(printerPortPath(2), "/tmp/printed.txt");
  EXPECT_EQ(printerPortPath(1), "/dev/lp0");
  // An empty value counts as unset, so the device path returns.
  setenv("TAVIX_LPT2", "", 1);
  EXPECT_EQ(printerPortPath(2), "/dev/lp1");
  unsetenv("TAVIX_LPT2");
}

// A port mapped to a file makes it; a device path that is not there is never made as a file (a
// program run as root would otherwise leave /dev/lp0 behind as a regular file).
TEST(PrinterPort, OnlyAMappedFileIsCreated)
{
  const std::string file = "/tmp/tavix-port-" + std::to_string(::getpid()) + ".txt";
  ::unlink(file.c_str());
  const int fd = openPrinterPort(file);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_EQ(::access(file.c_str(), F_OK), 0);
  ::unlink(file.c_str());

  const std::string device = "/dev/tavix-no-such-printer-" + std::to_string(::getpid());
  EXPECT_EQ(openPrinterPort(device), -ENOENT);
  EXPECT_NE(::access(device.c_str(), F_OK), 0);
  EXPECT_EQ(printerOpenFailureText(1, device, ENOENT),
            "Can not open the printer LPT1.\n" + device + ": No such file or directory");
}
