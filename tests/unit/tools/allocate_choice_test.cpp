/*
 * Checks how the allocate dialog turns a typed, selected or listed name into a file name and a
 * language. The language comes from the file type list, and a typed name also goes into the global
 * AllocateHistory; both are reset before use.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "language/file_type_list.h"
#include "tools/allocate_choice.h"
#include "tools/allocate_history.h"

namespace {

using Names = std::vector<std::string>;

TEST(AllocateChoice, EnterOpensTheTypedNameAndRemembersIt)
{
  resetFileTypeList();
  // A name with two dots gets language 0, as LIB.OLD.C does. Dots in folders do not count:
  // src/x.y/unit.pas is still 3.
  const struct {
    const char* typed;
    int language;
  } cases[] = {{"prog.c", 5}, {"PROG.C", 5}, {"LIB.OLD.C", 0}, {"Makefile", 0}, {"src/x.y/unit.pas", 3},
               {"ghost.asm", 2}};
  for (const auto& c : cases) {
    // Reset for each case, so the name is expected in the first slot and index at 1.
    resetAllocateHistory();
    // other.c is selected, but the typed name wins.
    const std::optional<AllocateChoice> choice = enterChoice(c.typed, std::string("other.c"));
    ASSERT_TRUE(choice) << c.typed;
    EXPECT_EQ(choice->fileName, c.typed);
    EXPECT_EQ(choice->language, c.language) << c.typed;
    EXPECT_EQ(AllocateHistory.names[0], c.typed);
    EXPECT_EQ(AllocateHistory.index, 1);
  }
}

TEST(AllocateChoice, EnterWithNothingTypedOpensTheSelectedFileWithoutTheHistory)
{
  resetFileTypeList();
  resetAllocateHistory();
  const std::optional<AllocateChoice> choice = enterChoice("", std::string("prog.c"));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->fileName, "prog.c");
  EXPECT_EQ(choice->language, 5);
  // Nothing typed and nothing selected: the dialog stays open.
  EXPECT_FALSE(enterChoice("", std::nullopt));
  // An unused history slot holds one blank, not an empty string.
  EXPECT_EQ(AllocateHistory.sorted(), (Names{" ", " ", " "}));
  EXPECT_EQ(AllocateHistory.index, 0);
}

TEST(AllocateChoice, AListedNameOpensAsListedWithTheLanguageOfItsUpperCasedType)
{
  resetFileTypeList();
  resetAllocateHistory();
  const struct {
    const char* listed;
    int language;
  } cases[] = {{"prog.c", 5}, {"LIB.OLD.C", 0}, {"main.Cpp", 5}, {"notes", 0}, {"a.for", 6}};
  for (const auto& c : cases) {
    const AllocateChoice choice = listedChoice(c.listed);
    EXPECT_EQ(choice.fileName, c.listed);
    EXPECT_EQ(choice.language, c.language) << c.listed;
  }
  EXPECT_EQ(AllocateHistory.index, 0);
}

} // namespace
