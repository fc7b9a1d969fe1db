/*
 * Checks which port names are accepted, and that TAVIX_LPT2 replaces the path of port 2 alone.
 */
#include "settings/printer_port.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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
