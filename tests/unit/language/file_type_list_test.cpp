/*
 * Checks how a file name leads to a language number. The number is the position of the file type
 * in the comma-separated FileTypeList, where a group in parentheses counts as one position, and 0
 * means not found. findListElement does the lookup on counted text, languageOfFile feeds it the
 * type as written, and languageOfOpenedFile ignores case. The list is a global that can be
 * replaced, so tests that depend on its contents reset it first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "language/file_type_list.h"

namespace {

int lookUp(const std::string& type, const char* list = FileTypeList, int length = FileTypeListSize)
{
  return findListElement(type.data(), 1, static_cast<int>(type.size()), list, length);
}

TEST(FileTypeList, BuiltInTypesGiveTheirLanguage)
{
  resetFileTypeList();
  // PLS and PLX share a group and so a number. Lower case, a stray parenthesis or a mere prefix
  // such as "PL" finds nothing.
  const struct {
    const char* type;
    int language;
  } cases[] = {{"A37", 1}, {"ASM", 2}, {"PAS", 3}, {"PLS", 4}, {"PLX", 4}, {"C", 5},   {"CPP", 5},
               {"H", 5},   {"FOR", 6}, {"COB", 0}, {"pas", 0}, {"(PLS", 0}, {"PLX)", 0}, {"", 0},
               {"PL", 0},  {"CP", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(lookUp(c.type), c.language) << c.type;
}

TEST(FileTypeList, StartColumnAndListLengthAreHonoured)
{
  resetFileTypeList();
  const std::string text = "xxFORyy";
  // Columns count from 1: three characters from column 3 are "FOR".
  EXPECT_EQ(findListElement(text.data(), 3, 3, FileTypeList, FileTypeListSize), 6);
  // Only the given length of the list is examined: "A37," is the whole list here.
  EXPECT_EQ(lookUp("A37", FileTypeList, 4), 1);
  // Seven characters end before the comma after ASM; the eighth brings it in.
  EXPECT_EQ(lookUp("ASM", FileTypeList, 7), 0);
  EXPECT_EQ(lookUp("ASM", FileTypeList, 8), 2);
  // An element without a comma after it is never found.
  const char list[] = "RED,GREEN";
  EXPECT_EQ(lookUp("RED", list, 9), 1);
  EXPECT_EQ(lookUp("GREEN", list, 9), 0);
  // A group of one element.
  const char group[] = "X,(Y),Z,";
  EXPECT_EQ(lookUp("Y", group, 8), 2);
  EXPECT_EQ(lookUp("Z", group, 8), 3);
}

TEST(FileTypeList, LanguageOfAFileUsesTheTypeAfterTheFirstDot)
{
  resetFileTypeList();
  EXPECT_EQ(languageOfFile("MAIN.C"), 5);
  // The type here is "B.PAS", which is not in the list.
  EXPECT_EQ(languageOfFile("A.B.PAS"), 0);
  EXPECT_EQ(languageOfFile("MAKEFILE"), 0);
  EXPECT_EQ(languageOfFile("main.c"), 0);
  // A dot in a directory name is no file type.
  EXPECT_EQ(languageOfFile("/HOME/X.Y/SRC/PROG.FOR"), 6);
  EXPECT_EQ(languageOfFile("../SRC/PROG.ASM"), 2);
}

TEST(FileTypeList, OpeningFindsTheLanguageOfTheUpperCasedType)
{
  resetFileTypeList();
  const struct {
    const char* name;
    int language;
  } cases[] = {
      {"main.c", 5}, {"MAIN.C", 5}, {"prog.Pas", 3}, {"/home/me/src/x.plx", 4}, {"a.b.pas", 0},
      {"/home/x.y/makefile", 0}, {"caf\xE9.for", 6}, {"x.c~", 0}, {"x.c\xE9", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(languageOfOpenedFile(c.name), c.language) << c.name;
}

TEST(FileTypeList, UpperCasedCopyBlanksOddBytesAndKeepsLength)
{
  EXPECT_EQ(upperCasedFileName("main.c"), "MAIN.C");
  EXPECT_EQ(upperCasedFileName("a~b\x01\x7f\xe9.pas"), "A B   .PAS");
  const std::string longName = "/home/user/projects/a/very/long/directory/name/source.cpp";
  EXPECT_EQ(upperCasedFileName(longName).size(), longName.size());
}

TEST(FileTypeList, AReplacedListIsUsed)
{
  // Cleared first, or the rest of the longer built-in list would stay behind the 14 bytes copied
  // in.
  std::memset(FileTypeList, 0, sizeof FileTypeList);
  std::memcpy(FileTypeList, "COB,(CBL,CPY),", 14);
  EXPECT_EQ(languageOfFile("X.CPY"), 2);
  EXPECT_EQ(languageOfFile("X.C"), 0);
  resetFileTypeList();
  EXPECT_EQ(languageOfFile("X.C"), 5);
}

} // namespace
