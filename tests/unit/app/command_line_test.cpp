/*
 * Runs a table of word lists through parseCommandLine and checks the file name, the profile and
 * the error flag that come back. The switch is recognised by its place and exact case, so the rows
 * set near misses such as /p and /P side by side.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace {

TEST(CommandLine, TableOfWordCounts)
{
  const struct {
    std::vector<std::string> words;
    std::string file;
    const char* profile;  // null: none loaded
    bool error;
  } cases[] = {
      {{}, "", nullptr, false},
      {{"main.c"}, "main.c", nullptr, false},
      {{"/p"}, "", "TAVIX.PRF", false},
      {{"/P"}, "/P", nullptr, false},  // capitals make it a file name
      {{"main.c", "anything"}, "main.c", "TAVIX.PRF", false},
      {{"main.c", "/p"}, "main.c", "TAVIX.PRF", false},
      {{"/p", "my.prf"}, "", "my.prf", false},
      {{"main.c", "/p", "My.Prf"}, "main.c", "My.Prf", false},
      {{"main.c", "/P", "my.prf"}, "", nullptr, true},
      {{"main.c", "x", "my.prf"}, "", nullptr, true},
      {{"a", "/p", "b", "c"}, "", nullptr, true},
      {{"a", "b", "c", "d", "e"}, "", nullptr, true},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.words);
    SCOPED_TRACE(testing::PrintToString(c.words));
    EXPECT_EQ(line.fileName, c.file);
    // This flag follows the file name alone: {"/p"} names no file, so nothing is opened at first
    // paint, and the rows with an error give none either.
    EXPECT_EQ(line.openAtFirstPaint, !c.file.empty());
    EXPECT_EQ(line.profile.has_value(), c.profile != nullptr);
    // Testing both sides keeps an absent profile from being dereferenced after the expectation
    // above has failed.
    if (c.profile && line.profile) {
      EXPECT_EQ(*line.profile, c.profile);
    }
    EXPECT_EQ(line.parameterError, c.error);
  }
}

} // namespace
