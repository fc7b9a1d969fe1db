/*
 * Checks the built-in language tables against fixed rows and counts, together with the lookups
 * that work on them. The keyword and structure operator tables are global and can be replaced, so
 * their tests call resetLanguageTables first. Both end in a marker row with language -1 that is
 * not a usable row. Texts are handled by length rather than by terminator, because trailing blanks
 * in a keyword take part in the match.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "language/character_tables.h"
#include "language/colour_names.h"
#include "language/keyword_table.h"
#include "language/language_tables.h"
#include "language/structure_operator_table.h"
#include "language/type_word_list.h"

namespace {

// Returns the column of the match counted from 1, or 0 for none. The search begins at column 1
// unless a case gives another start.
int find(const std::string& keyword, const std::string& text, int start = 1)
{
  return findKeyword(keyword.data(), static_cast<int>(keyword.size()), text.data(), static_cast<int>(text.size()), start);
}

// Goes by the stored length, which keeps trailing blanks and leaves out the padding.
std::string rowText(const KeywordEntry& row)
{
  return std::string(row.text, static_cast<size_t>(row.length));
}

TEST(KeywordTable, BuiltInRowsPerLanguageAndTheEndMarker)
{
  resetLanguageTables();
  // The count includes the end marker, so 109 rows hold 108 keywords: 6 + 17 + 20 + 26 + 30 + 9.
  EXPECT_EQ(KeywordTable.count, 109);
  EXPECT_EQ(KeywordTable.usableRows(), 108);
  std::map<int, int> perLanguage;
  for (int i = 0; i < 108; ++i)
    ++perLanguage[KeywordTable.rows[i].language];
  EXPECT_EQ(perLanguage, (std::map<int, int>{{1, 6}, {2, 17}, {3, 20}, {4, 26}, {5, 30}, {6, 9}}));
  const KeywordEntry& marker = KeywordTable.rows[108];
  EXPECT_EQ(marker.language, -1);
  EXPECT_EQ(marker.length, -1);
  EXPECT_EQ(marker.textColour, 14);
  EXPECT_EQ(marker.backColour, -3);
  EXPECT_EQ(marker.text[0], ' ');
}

TEST(KeywordTable, RowsKeepTheirOrderColoursAndTrailingBlanks)
{
  resetLanguageTables();
  // The blank in "ENTER " or "goto " is part of the keyword and its length, so dropping it would
  // change what matches.
  const struct {
    int row;
    int language;
    const char* text;
    int textColour;
    int backColour;
    int attributes;
  } cases[] = {
      {0, 1, "DFHSTACK", 5, 9, 1},    {6, 2, "PROC", 4, 8, 0},       {7, 2, "ENTER ", 3, -3, 0},
      {35, 3, "GOTO ", 2, 6, 0},      {36, 3, "END", 12, -3, 1},     {60, 4, "GO TO", 2, 6, 1},
      {64, 4, "@ENDGEN", 12, -3, 0},  {69, 5, "else", 11, -3, 1},    {76, 5, "goto ", 2, 6, 1},
      {92, 5, "#include ", -1, -3, 0}, {98, 5, ")", -1, -3, 0},      {99, 6, "SUBROUTINE", 3, -3, 0},
      {107, 6, "CONTINUE", 12, -3, 0},
  };
  for (const auto& c : cases) {
    const KeywordEntry& row = KeywordTable.rows[c.row];
    EXPECT_EQ(row.language, c.language) << c.row;
    EXPECT_EQ(rowText(row), c.text) << c.row;
    EXPECT_EQ(row.textColour, c.textColour) << c.row;
    EXPECT_EQ(row.backColour, c.backColour) << c.row;
    EXPECT_EQ(row.attributes, c.attributes) << c.row;
    // NUL padding after the matched characters.
    EXPECT_EQ(row.text[row.length], '\0') << c.row;
  }
}

TEST(KeywordTable, FindKeywordWordBoundaries)
{
  // A match counts when neither neighbour is a word character; the start and end of the text count
  // as boundaries too. The column refers to the whole text, not to the start: "IF IF" searched
  // from column 2 gives 4.
  const struct {
    const char* keyword;
    const char* text;
    int start;
    int column;
  } cases[] = {
      {"IF", "IFA", 1, 0},
      {"IF", "XIF", 1, 0},
      {"IF", "IF(", 1, 1},
      {"IF", "IF", 1, 1},
      {"IF", "A IF", 1, 3},
      {"IF", "X=1;IF", 1, 5},
      {"IF", "IF IF", 2, 4},
      {"IF", "_IF IF", 1, 5},      // "_" and "@" are word characters
      {"IF", "@IF", 1, 0},
      {"GOTO ", "GOTO LAB", 1, 1},
      {"GOTO ", "GOTO(", 1, 0},
      {"GOTO ", "X GOTO", 1, 0},   // the blank must be there
      {"GOTO ", "XGOTO L", 1, 0},
      {"(", "A(B", 1, 2},          // one character: no boundary test
      {"(", "ABC", 1, 0},
      {"while", "whilex while", 1, 8},
      {"while", "while", 2, 0},
      {"while", "", 1, 0},
      {"while", "whil", 1, 0},
      {"GO TO", "GO TO X", 1, 1},
      {"x", "x", 0, 1},            // a start before column 1 counts from column 1
  };
  for (const auto& c : cases)
    EXPECT_EQ(find(c.keyword, c.text, c.start), c.column) << c.keyword << " in '" << c.text << "'";
}

TEST(KeywordTable, FindKeywordReadsOnlyTheCountedText)
{
  // The text is not terminated and the byte after it is a word character: the keyword at the
  // end of the counted text still counts as ending the text.
  const char buffer[] = "A IFX";
  // Four characters cover "A IF", so the X behind them must not be read as a neighbour.
  EXPECT_EQ(findKeyword("IF", 2, buffer, 4, 1), 3);
  EXPECT_EQ(findKeyword("", 0, buffer, 4, 1), 0);
  EXPECT_EQ(findKeyword("IF", 2, buffer, 0, 1), 0);
  // A start beyond the counted text finds nothing.
  EXPECT_EQ(findKeyword("IF", 2, buffer, 4, 9), 0);
}

TEST(StructureOperatorTable, BuiltInRows)
{
  resetLanguageTables();
  EXPECT_EQ(StructureOperatorTable.usableRows(), 18);
  EXPECT_EQ(StructureOperatorTable.rows[18].language, -1);
  using namespace StructureFlag;
  const StructureOperator& bal = StructureOperatorTable.rows[1];
  EXPECT_EQ(std::string(bal.text, bal.length), "BAL");
  // Compared as a whole, so an extra flag fails the test just as a missing one does.
  EXPECT_EQ(bal.flags, Call | NameAfter | SecondOperand);
  const StructureOperator& iproc = StructureOperatorTable.rows[10];
  EXPECT_EQ(iproc.language, 4);
  EXPECT_EQ(std::string(iproc.text, iproc.length), "IPROC");
  EXPECT_EQ(iproc.flags, Definition | NameBefore | NameColon);
  const StructureOperator& last = StructureOperatorTable.rows[17];
  EXPECT_EQ(last.language, 6);
  EXPECT_EQ(std::string(last.text, last.length), "CALL");
  // The 58 characters include the comma after the last word, which ends "void" like the other
  // words.
  EXPECT_EQ(std::string(TypeWordList, 58), "char,extern,far,int,long,pascal,pointer,short,static,void,");
}

TEST(CharacterTables, UpperCaseAndWordCharacters)
{
  // NUL maps to itself while the other control characters become blanks, so upperCaseCopy keeps a
  // NUL inside the text.
  EXPECT_EQ(UpperCaseTable[0], 0);
  for (int c = 1; c < 32; ++c)
    EXPECT_EQ(UpperCaseTable[c], ' ') << c;
  for (int c = 32; c <= 96; ++c)
    EXPECT_EQ(UpperCaseTable[c], c) << c;
  for (int c = 'a'; c <= 'z'; ++c)
    EXPECT_EQ(UpperCaseTable[c], c - 32) << c;
  EXPECT_EQ(UpperCaseTable['{'], '{');
  EXPECT_EQ(UpperCaseTable['|'], '|');
  EXPECT_EQ(UpperCaseTable['}'], '}');
  for (int c = 126; c < 256; ++c)
    EXPECT_EQ(UpperCaseTable[c], ' ') << c;

  int words = 0;
  for (int c = 0; c < 256; ++c)
    words += WordCharTable[c] != 0;
  // The digits, both cases of the letters, and "@" and "_" make 64.
  EXPECT_EQ(words, 10 + 26 + 26 + 2);
  EXPECT_TRUE(isWordChar('@'));
  EXPECT_TRUE(isWordChar('_'));
  EXPECT_FALSE(isWordChar('$'));
  // Where char is signed this value is negative, so it has to be converted before it can index the
  // table.
  EXPECT_FALSE(isWordChar('\xC4'));

  char out[8];
  // Filled beforehand so that a write past the limit would show.
  std::memset(out, 'z', sizeof out);
  const char source[] = "mVc\0a";
  // Five characters into room for four: the result is the number copied, and out[4] keeps its 'z'.
  EXPECT_EQ(upperCaseCopy(source, 5, out, 4), 4);
  EXPECT_EQ(std::string(out, 5), std::string("MVC\0z", 5));
  EXPECT_EQ(upperCaseCopy(source, 0, out, 4), 0);
}

TEST(ColourNames, NamesGiveTheirIndexes)
{
  EXPECT_EQ(std::strlen(ColourNames), 162u);
  EXPECT_EQ(ColourNameValues[0], 21);
  // Negative indexes such as -1 for BLACK are valid results, so an unknown name needs nullopt and
  // not a special number. Lower case and prefixes such as "BLU" don't match.
  const struct {
    const char* name;
    std::optional<int> index;
  } cases[] = {{"BLUE", 1},      {"DARKCYAN", 13}, {"BLACK", -1},   {"DEFAULT", -3}, {"WHITE", -2},
               {"ORANGE", 16},   {"PALEBLUE", 19}, {"COLOUR1", 20}, {"YELLOW", 6},   {"red", std::nullopt},
               {"", std::nullopt}, {"BLU", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(colourOfName(c.name, static_cast<int>(std::strlen(c.name))), c.index) << c.name;
}

} // namespace
