/*
 * Checks the path from a stored compile command to the message about its result. A language picks
 * one of three command slots, the slot's text is expanded with a file name into a program and its
 * arguments, and the outcome becomes a status text with a colour. The slots live in global
 * settings, so those tests use a fixture that resets them; expansion and status depend on their
 * arguments alone.
 */
#include <gtest/gtest.h>

#include "settings/user_settings.h"
#include "tools/compile_commands.h"
#include "tools/compile_invocation.h"
#include "tools/compile_status.h"

namespace {

class CompileCommandsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    resetUserSettings();
    CompileCommands::reset();
  }
  void TearDown() override { resetUserSettings(); }
};

TEST_F(CompileCommandsTest, HostDefaultsAndTheSlotOfEachLanguage)
{
  EXPECT_EQ(CompileCommands::command(0), "cc -c -Wall %");
  EXPECT_EQ(CompileCommands::command(1), "nasm -f elf64 %");
  EXPECT_EQ(CompileCommands::command(2), "cc -o a.out %");
  // The slots are 0 to 2, and a number past them gives an empty command.
  EXPECT_EQ(CompileCommands::command(3), "");
  // Only languages 5 and 2 have a slot of their own. The others tried here, with -1 among them,
  // share slot 2.
  const std::pair<int, int> languages[] = {{5, 0}, {2, 1}, {0, 2}, {1, 2}, {3, 2}, {6, 2}, {-1, 2}};
  for (auto [language, slot] : languages)
    EXPECT_EQ(CompileCommands::slotForLanguage(language), slot) << language;
}

TEST_F(CompileCommandsTest, AnEditedCommandReplacesOnlyItsSlotAndIsCut)
{
  CompileCommands::setCommand(1, "as %");
  EXPECT_EQ(CompileCommands::command(1), "as %");
  EXPECT_STREQ(UserSettings.commandStr[1].data(), "as %");
  EXPECT_EQ(CompileCommands::command(0), "cc -c -Wall %");
  EXPECT_EQ(CompileCommands::command(2), "cc -o a.out %");

  // The stored text has room for 127 characters and the closing null, so 200 characters lose their
  // last 73.
  const std::string longCommand(200, 'x');
  CompileCommands::setCommand(2, longCommand);
  EXPECT_EQ(CompileCommands::command(2), std::string(127, 'x'));
  EXPECT_EQ(UserSettings.commandStr[2][127], '\0');
  CompileCommands::setCommand(2, "ld");
  EXPECT_EQ(CompileCommands::command(2), "ld");  // nothing of the longer one is left behind
}

TEST_F(CompileCommandsTest, LastChosenSlotStartsAtZeroAndTakesOnlySlots)
{
  EXPECT_EQ(CompileCommands::lastChosenSlot(), 0);
  CompileCommands::setLastChosenSlot(2);
  // Neither 3 nor -1 is a slot, so both calls leave the 2 set before them.
  CompileCommands::setLastChosenSlot(3);
  CompileCommands::setLastChosenSlot(-1);
  EXPECT_EQ(CompileCommands::lastChosenSlot(), 2);
}

struct ExpandCase {
  const char* command;
  const char* file;
  std::string program;
  std::vector<std::string> arguments;
};

TEST(CompileInvocation, EveryPercentIsTheFileNameKeptInItsWord)
{
  // The file name goes into words already split, so blanks, quotes or semicolons in it never make
  // new arguments: "my file.c" stays one. The first word is the program, even when it is the
  // percent sign itself, and a blank command gives an empty program.
  const ExpandCase cases[] = {
      {"cc -c -Wall %", "test.c", "cc", {"-c", "-Wall", "test.c"}},
      {"tool % -o %.o", "a.c", "tool", {"a.c", "-o", "a.c.o"}},
      {"cc -c %", "my file.c", "cc", {"-c", "my file.c"}},
      {"cc -c %", "a;rm -rf x.c", "cc", {"-c", "a;rm -rf x.c"}},
      {"cc -c %", "$(id).c", "cc", {"-c", "$(id).c"}},
      {"cc -c %", "\"q\" x.c", "cc", {"-c", "\"q\" x.c"}},
      {"cc \"-DNAME=a b\"  %", "t.c", "cc", {"-DNAME=a b", "t.c"}},
      {"cc", "t.c", "cc", {}},
      {"%", "./run me", "./run me", {}},
      {"   ", "t.c", "", {}},
  };
  for (const ExpandCase& c : cases) {
    const CompileInvocation invocation = expandCompileCommand(c.command, c.file);
    EXPECT_EQ(invocation.program, c.program) << c.command << " / " << c.file;
    EXPECT_EQ(invocation.arguments, c.arguments) << c.command << " / " << c.file;
  }
  // The text joins the words with blanks and adds no quotes, so it cannot be split back into the
  // same arguments.
  EXPECT_EQ(expandCompileCommand("cc -c % -o %.o", "x y.c").text, "cc -c x y.c -o x y.c.o");
}

TEST(CompileStatus, TextsAndColours)
{
  // A program that did not start shows the error, one that did shows its return code. Numbers are
  // padded to three digits and longer ones stay whole; the minus sign comes before the padding, so
  // -1 reads -001.
  const struct {
    bool started;
    int32_t error, code;
    const char* text;
    CompileStatus::Colour colour;
  } cases[] = {
      {false, 2, 0, "Load fail=002", CompileStatus::Colour::Red},
      {false, 13, 0, "Load fail=013", CompileStatus::Colour::Red},
      {true, 0, 0, "Return code=000", CompileStatus::Colour::Keep},
      {true, 0, 12, "Return code=012", CompileStatus::Colour::DarkRed},
      {true, 0, 1234, "Return code=1234", CompileStatus::Colour::DarkRed},
      {true, 0, -1, "Return code=-001", CompileStatus::Colour::DarkRed},
  };
  for (const auto& c : cases) {
    const CompileStatus status = compileStatus(c.started, c.error, c.code);
    EXPECT_EQ(status.text, c.text);
    EXPECT_EQ(status.colour, c.colour) << c.text;
  }
}

} // namespace
