/*
 * Feeds profile text, from memory or from temporary files, to the profile reader and checks what
 * it leaves in the global tables: keywords, structure operators, comment delimiters, type words,
 * file types, the window and the transfer program name. A profile is laid over what is already in
 * force, so a setting it does not mention keeps its value, while a keyword or operator section
 * replaces the rows of its table. Because the tables are shared, the fixture resets them around
 * each test. Several expectations, such as 109 keywords, are therefore those of the built-in
 * tables.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "language/comment_delimiters.h"
#include "language/file_type_list.h"
#include "language/keyword_table.h"
#include "language/language_profile.h"
#include "language/language_tables.h"
#include "language/structure_operator_table.h"
#include "language/type_word_list.h"

namespace {

// Nothing is reset here, so a second call in the same test is read over the result of the first.
void read(const std::string& profile)
{
  readLanguageProfile(profile.data(), profile.size());
}

// The text is taken by its length, so a trailing blank that belongs to the keyword ("GOTO ") shows
// in the comparison, and a row of length 0 gives an empty string.
std::string text(const KeywordEntry& row)
{
  return std::string(row.text, static_cast<size_t>(row.length));
}

std::string text(const StructureOperator& row)
{
  return std::string(row.text, static_cast<size_t>(row.length));
}

class LanguageProfileTest : public ::testing::Test {
protected:
  void SetUp() override { resetLanguageTables(); }
  void TearDown() override { resetLanguageTables(); }
};

TEST_F(LanguageProfileTest, TheSampleProfileLoads)
{
  ASSERT_TRUE(loadLanguageProfile(TAVIX_EXAMPLES "/sample.prf"));
  EXPECT_EQ(languageOfFile("PAY.CBL"), 7);
  // Stops the test on a wrong count, since the last of the nine rows is read below as index 8.
  ASSERT_EQ(KeywordTable.usableRows(), 9);
  const KeywordEntry& loop = KeywordTable.rows[0];
  EXPECT_EQ(text(loop), "while");
  EXPECT_EQ(loop.language, 5);
  EXPECT_EQ(loop.textColour, 2);   // red
  EXPECT_EQ(loop.backColour, 6);   // yellow
  EXPECT_EQ(loop.attributes, KeywordUnderscored);
  const KeywordEntry& perform = KeywordTable.rows[8];
  EXPECT_EQ(text(perform), "PERFORM ");
  EXPECT_EQ(perform.language, 7);
  EXPECT_EQ(perform.backColour, 15);  // pale grey
}

TEST_F(LanguageProfileTest, CommentDelimitersAloneGivePascalParenStar)
{
  // Each value is twelve characters, two for each of languages 1 to 6. Language 3 takes offset (3
  // - 1) * 2 = 4 in both, which gives "(*" and "*)".
  read("Comment_start=\"* ; (*/*/*C \"\r\nComment_end=\"    *)*/*/  \"\r\n");
  EXPECT_EQ(std::string(CommentDelimiters, 24), "* ; (*/*/*C     *)*/*/  ");
  int first = 0;
  int last = 0;
  bool open = false;
  commentSpan("x := 1; (* a *)", 15, 3, first, last, open);
  // Columns count from 1 and the last one is included: "(*" opens at column 9 and "*)" ends at
  // column 15, the length of the record.
  EXPECT_EQ(first, 9);
  EXPECT_EQ(last, 15);
  // Everything else stays built in.
  EXPECT_EQ(KeywordTable.count, 109);
  EXPECT_EQ(StructureOperatorTable.usableRows(), 18);
  EXPECT_EQ(languageOfFile("X.PLX"), 4);
  EXPECT_STREQ(TransferProgramName, "HOSTXFR");
  EXPECT_FALSE(ProfileWindow.set);
}

TEST_F(LanguageProfileTest, KeywordRows)
{
  // Nine lines stand between the header and .END; the one starting with an asterisk is passed
  // over, which leaves eight rows. A colour is either a single name followed by a comma or a
  // parenthesised text and background pair, with an optional U behind it.
  read("Language_colour\n"
       "* a comment row\n"
       "C,while,(RED,YELLOW)U\n"
       "CPP,while,RED,\n"
       "H,while,red,\n"
       "PAS,GOTO ,(BLUE,DARKGRAY)\n"
       "COB,MOVE,GREEN,\n"
       "C,if,(DARKCYAN)U\n"
       "C,ABCDEFGHIJKLMNOP,BLUE,\n"
       "C,,,\n"
       ".END\n");
  ASSERT_EQ(KeywordTable.count, 8);
  EXPECT_EQ(KeywordTable.usableRows(), 8);
  // A background that is not given is -3. A text colour that is empty or not recognised, as the
  // lower-case "red", is -1. COB has no number among the built-in file types and gives 0, yet its
  // row is kept. A keyword of 16 letters is cut to 12.
  const struct {
    int language;
    const char* keyword;
    int textColour;
    int backColour;
    int attributes;
  } rows[] = {
      {5, "while", 2, 6, 1},           {5, "while", 2, -3, 0},  {5, "while", -1, -3, 0},
      {3, "GOTO ", 1, 8, 0},           {0, "MOVE", 4, -3, 0},   {5, "if", 13, -3, 1},
      {5, "ABCDEFGHIJKL", 1, -3, 0},   {5, "", -1, -3, 0},
  };
  for (int i = 0; i < 8; ++i) {
    const KeywordEntry& row = KeywordTable.rows[i];
    EXPECT_EQ(row.language, rows[i].language) << i;
    EXPECT_EQ(text(row), rows[i].keyword) << i;
    EXPECT_EQ(row.textColour, rows[i].textColour) << i;
    EXPECT_EQ(row.backColour, rows[i].backColour) << i;
    EXPECT_EQ(row.attributes, rows[i].attributes) << i;
  }
  // The row behind the last one carries language -1 as the end mark.
  EXPECT_EQ(KeywordTable.rows[8].language, -1);
}

TEST_F(LanguageProfileTest, MalformedKeywordRowsAreSkipped)
{
  // A plain colour needs the comma behind it: "C,while,RED" is dropped where "C,for,BLUE," is
  // kept. A skipped row takes up no place, so "for" lands in row 0.
  read("Language_colour\n"
       "C\n"
       "C,while\n"
       "C,while,RED\n"
       "C,for,BLUE,\n"
       "\n"
       ".END\n");
  ASSERT_EQ(KeywordTable.count, 1);
  EXPECT_EQ(text(KeywordTable.rows[0]), "for");
}

TEST_F(LanguageProfileTest, AnEmptySectionLeavesNoKeywords)
{
  // The header alone empties the table; no row has to follow for the built-in ones to go.
  read("Language_colour\n.END\nLanguage_operator\n.END\n");
  EXPECT_EQ(KeywordTable.count, 0);
  EXPECT_EQ(KeywordTable.usableRows(), 0);
  EXPECT_EQ(KeywordTable.rows[0].language, -1);
  EXPECT_EQ(StructureOperatorTable.usableRows(), 0);
}

TEST_F(LanguageProfileTest, AKeywordSectionOf200RowsKeeps127)
{
  std::string profile = "Language_colour\n";
  for (int i = 0; i < 200; ++i)
    profile += "C,k" + std::to_string(i) + ",BLUE,\n";
  profile += ".END\nTransfer_pgm=\"XFER\"\n";
  read(profile);
  // Rows k0 to k126 are kept, and index 127 must stay free for the end mark.
  EXPECT_EQ(KeywordTable.count, 127);
  EXPECT_EQ(text(KeywordTable.rows[126]), "k126");
  EXPECT_EQ(KeywordTable.rows[127].language, -1);
  // Lines after the 127th row are read as ordinary lines.
  EXPECT_STREQ(TransferProgramName, "XFER");
}

TEST_F(LanguageProfileTest, OperatorRows)
{
  using namespace StructureFlag;
  // Before the operator, "<" or ">" puts the name before or after it, P or C makes it a definition
  // or a call, and a third character may add the colon or the second operand. Unknown marks give
  // flags 0 but keep the row. The two FOR lines, one without a comma and one without an operator,
  // add none.
  read("Language_operator\n"
       "PLS,<P: PROC\n"
       "A37,>C2 BAL\n"
       "PAS,>P PROCEDURE\n"
       "C,xx LONGOPERATORNAME\n"
       "FOR\n"
       "FOR,>C \n"
       ".END\n");
  ASSERT_EQ(StructureOperatorTable.count, 4);
  const struct {
    int language;
    uint8_t flags;
    const char* text;
  } rows[] = {{4, Definition | NameBefore | NameColon, "PROC"},
              {1, Call | NameAfter | SecondOperand, "BAL"},
              {3, Definition | NameAfter, "PROCEDURE"},
              {5, 0, "LONGOPERATOR"}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(StructureOperatorTable.rows[i].language, rows[i].language) << i;
    EXPECT_EQ(StructureOperatorTable.rows[i].flags, rows[i].flags) << i;
    EXPECT_EQ(text(StructureOperatorTable.rows[i]), rows[i].text) << i;
  }
  EXPECT_EQ(StructureOperatorTable.rows[4].language, -1);

  std::string many = "Language_operator\n";
  for (int i = 0; i < 70; ++i)
    many += "C,>C OP" + std::to_string(i) + "\n";
  // This section replaces the four rows above: OP0 to OP63 fill the 64 places. Had the rows been
  // appended, index 63 would hold OP59.
  read(many);
  EXPECT_EQ(StructureOperatorTable.count, 64);
  EXPECT_EQ(StructureOperatorTable.usableRows(), 64);
  EXPECT_EQ(text(StructureOperatorTable.rows[63]), "OP63");
}

TEST_F(LanguageProfileTest, FileTypesNumberTheRowsThatFollow)
{
  // A language's number is its position in the list, and a parenthesised group counts as one
  // position, so COB becomes 7. The line has to come before the keyword rows, which look their
  // number up as they are read.
  read("File_type=\"A37,ASM,PAS,(PLS,PLX),(C,CPP,H),FOR,COB,\"\n"
       "Language_colour\nCOB,MOVE,GREEN,\n.END\n"
       "Precedent_C=\"int,void,\"\n");
  EXPECT_EQ(languageOfFile("X.COB"), 7);
  EXPECT_EQ(KeywordTable.rows[0].language, 7);
  // The list keeps the rest of the line, closing quote and line end included: 9 characters of
  // words plus 2 make 11, with the terminator at index 11.
  EXPECT_EQ(std::string(TypeWordList, 11), "int,void,\"\n");
  EXPECT_EQ(TypeWordList[11], '\0');
  int first = 0;
  int last = 0;
  bool open = false;
  // The delimiter strings hold pairs for languages 1 to 6 only, so in language 7 even this text is
  // no comment.
  commentSpan("/* x */", 7, 7, first, last, open);
  EXPECT_EQ(first, 0);
}

TEST_F(LanguageProfileTest, WindowAndTransferProgram)
{
  read("Window=\"10,20,600,400\"\nTransfer_pgm=\"XFER\"\n");
  EXPECT_TRUE(ProfileWindow.set);
  EXPECT_EQ(ProfileWindow.x, 10);
  EXPECT_EQ(ProfileWindow.y, 20);
  EXPECT_EQ(ProfileWindow.width, 600);
  EXPECT_EQ(ProfileWindow.height, 400);
  // The child window gets 80 percent of the width and 75 percent of the height: 600 gives 480 and
  // 400 gives 300.
  EXPECT_EQ(ProfileWindow.childWidth, 480);
  EXPECT_EQ(ProfileWindow.childHeight, 300);
  EXPECT_STREQ(TransferProgramName, "XFER");

  // A later line wins.
  read("Window=\" -5, 7,101,  9\"\nWindow=\"1,2,3\"\n");
  // The last Window line has three numbers instead of four and is ignored as a whole, so the
  // values of the line before it stand.
  EXPECT_EQ(ProfileWindow.x, -5);
  EXPECT_EQ(ProfileWindow.y, 7);
  // Fractions are dropped: 101 gives 80.8 and so 80, 9 gives 6.75 and so 6.
  EXPECT_EQ(ProfileWindow.childWidth, 80);
  EXPECT_EQ(ProfileWindow.childHeight, 6);
}

TEST_F(LanguageProfileTest, TransferProgramNames)
{
  const struct {
    const char* profile;
    const char* name;  // in force after the profile, read over "XFER"
  } cases[] = {
      {"Transfer_pgm=\"HOSTXF2\"\n", "HOSTXF2"},
      // A name left unclosed ends at the line end, which is not part of it.
      {"Transfer_pgm=\"MYXFER7\n", "MYXFER7"},
      {"Transfer_pgm=\"MYXFER7\r\n", "MYXFER7"},
      {"Transfer_pgm=\"XF\n", "XF"},
      {"Transfer_pgm=\"MYXFER7", "MYXFER7"},
      // Eight characters are not cut into another program's name: the one in force stays.
      {"Transfer_pgm=\"HOSTXFR8\"\n", "XFER"},
      {"Transfer_pgm=\"HOSTXFR8\n", "XFER"},
  };
  for (const auto& c : cases) {
    // Puts a name in force that differs from the built-in HOSTXFR, so a refused name can be told
    // from one cut to seven characters.
    read("Transfer_pgm=\"XFER\"\n");
    read(c.profile);
    EXPECT_STREQ(TransferProgramName, c.name) << c.profile;
  }
}

TEST_F(LanguageProfileTest, KeysAreRecognisedByTheirFirstCharacters)
{
  read("comment_start=\"XXXXXXXXXXXX\"\n"  // case-sensitive
       "Comment_xtart=\"XXXXXXXXXXXX\"\n"
       "File_type\n"                        // ends before its value: not used
       "Language_cxlour\n"
       "C,while,RED,\n");
  EXPECT_EQ(std::string(CommentDelimiters, 24), "* ; { /*/*C     } */*/  ");
  EXPECT_EQ(languageOfFile("X.FOR"), 6);
  // The misspelt header opens no section, so the row below it is not taken as a keyword and the
  // built-in rows survive.
  EXPECT_EQ(KeywordTable.count, 109);
}

TEST_F(LanguageProfileTest, LongLinesAreReadInChunksOf79)
{
  // The 79-character chunk cuts the operator text; the rest of the line is read as a row of
  // its own (without a comma, so it is skipped).
  const std::string filler(80, 'Z');
  // The row is 85 characters long: the first chunk holds 74 of the Z's, and the other 6 form the
  // next line. The operator is then cut to 12.
  read("Language_operator\nC,>C " + filler + "\n.END\n");
  ASSERT_EQ(StructureOperatorTable.count, 1);
  EXPECT_EQ(text(StructureOperatorTable.rows[0]), "ZZZZZZZZZZZZ");
  // What follows column 79 is a line of its own, and may be a setting line.
  read(std::string(79, ' ') + "Transfer_pgm=\"XFER\"\n");
  EXPECT_STREQ(TransferProgramName, "XFER");
  // With one blank less, the T falls in column 79 and the next chunk starts with "ransfer_pgm",
  // which is no key.
  read(std::string(78, ' ') + "Transfer_pgm=\"XF2\"\n");
  EXPECT_STREQ(TransferProgramName, "XFER");
}

class ProfileFiles : public LanguageProfileTest {
protected:
  std::string write(const std::string& name, const std::string& contents)
  {
    const std::string path = (std::filesystem::temp_directory_path() / ("tavix_profile_" + name)).string();
    // Binary mode keeps the line ends as written, and the temporary stream closes at the end of
    // the statement, so the file is complete before it is loaded.
    std::ofstream(path, std::ios::binary) << contents;
    m_paths.push_back(path);
    return path;
  }
  void TearDown() override
  {
    for (const auto& p : m_paths)
      std::remove(p.c_str());
    // This override hides the base version, which has to be called for the tables to be reset.
    LanguageProfileTest::TearDown();
  }
  std::vector<std::string> m_paths;
};

TEST_F(ProfileFiles, ASecondProfileIsReadOverTheFirst)
{
  const std::string stored = write("stored.prf",
                                   "Transfer_pgm=\"XFER\"\r\nLanguage_colour\r\nC,while,RED,\r\nC,for,RED,\r\n.END\r\n");
  const std::string second = write("second.prf", "Language_colour\r\nPAS,BEGIN,BLUE,\r\n.END\r\n");
  ASSERT_TRUE(loadLanguageProfile(stored));
  ASSERT_TRUE(loadLanguageProfile(second));
  // One row, not three: the second profile's section replaces the first one's, while the transfer
  // name, which it does not mention, stays.
  EXPECT_EQ(KeywordTable.count, 1);
  EXPECT_EQ(text(KeywordTable.rows[0]), "BEGIN");
  EXPECT_EQ(KeywordTable.rows[0].language, 3);
  EXPECT_STREQ(TransferProgramName, "XFER");
}

TEST_F(ProfileFiles, AFileThatCannotBeOpenedChangesNothing)
{
  EXPECT_FALSE(loadLanguageProfile("/nonexistent/TAVIX.PRF"));
  // A directory counts as a file that cannot be opened.
  EXPECT_FALSE(loadLanguageProfile(std::filesystem::temp_directory_path().string()));
  EXPECT_EQ(KeywordTable.count, 109);
  const std::string empty = write("empty.prf", "");
  // An empty file is a successful load that sets nothing, unlike the failures above.
  EXPECT_TRUE(loadLanguageProfile(empty));
  EXPECT_EQ(KeywordTable.count, 109);
}

} // namespace
