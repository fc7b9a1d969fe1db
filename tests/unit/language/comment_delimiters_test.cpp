#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "language/comment_delimiters.h"
#include "language/language_tables.h"

namespace {

struct Span {
  int first;
  int last;
  bool open;
};

Span span(const std::string& text, int language, bool open = false)
{
  int first = -7;
  int last = -7;
  commentSpan(text.data(), static_cast<int>(text.size()), language, first, last, open);
  return {first, last, open};
}

int start(const std::string& text, int language)
{
  return commentStart(text.data(), static_cast<int>(text.size()), language);
}

int end(const std::string& text, int from, int language)
{
  return commentEnd(text.data(), from, static_cast<int>(text.size()), language);
}

// An A37 statement padded to 71 columns, with `column72` in column 72.
std::string card(const std::string& text, char column72)
{
  std::string line = text;
  line.resize(71, ' ');
  return line + column72;
}

class CommentDelimitersTest : public ::testing::Test {
protected:
  void SetUp() override { resetLanguageTables(); }
};

TEST_F(CommentDelimitersTest, CommentStartByLanguage)
{
  const struct {
    const char* text;
    int language;
    int column;
  } cases[] = {
      {"LABEL    MVC   A,B      REMARK", 1, 25},
      {"         MVC   A,B      REMARK", 1, 25},
      {"LABEL    MVC   A,B", 1, 0},      // no remark
      {"LABEL    MVC   A,B   ", 1, 0},   // only blanks after the operand
      {"LABEL", 1, 0},
      {"               X,Y   MORE", 1, 22},  // continuation: operand in column 16
      {"MOV AX,1 ; load", 2, 10},
      {"MOV AX,1", 2, 0},
      {"x := 1; { note }", 3, 9},
      {"X = 1; /* a */", 4, 8},
      {"X = 1; ! note", 4, 8},
      {"X = 1; ! a /* b */", 4, 8},   // the earlier of the two
      {"X = 1; /* ! */", 4, 8},
      {"x=1; /* a */ y", 5, 6},
      {"a // b", 5, 3},
      {"a / b", 5, 0},
      {"a = \"/*\"", 5, 6},          // strings are not recognised
      {"a /", 5, 0},
      {"C     COMMENT", 6, 0},
      {"/* x */", 7, 0},
      {"/* x */", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(start(c.text, c.language), c.column) << c.language << " '" << c.text << "'";
}

TEST_F(CommentDelimitersTest, CommentEndByLanguage)
{
  const struct {
    std::string text;
    int from;
    int language;
    int column;
  } cases[] = {
      {"x=1; /* a */ y", 6, 5, 11},
      {"a // b", 3, 5, 6},
      {"/*/", 1, 5, 2},           // the scan starts at the comment's own first character
      {"/* open", 1, 5, 0},
      {"x /*", 3, 5, 0},
      {"X = 1; ! note", 8, 4, 13},
      {"X = 1; !", 8, 4, 8},      // a "!" comment ends with its record, even at the last column
      {"{ a } b", 1, 3, 5},
      {"{ a", 1, 3, 0},
      {"MOV ; x", 5, 2, 7},
      {"C  X", 1, 6, 0},
      {"x", 1, 7, 0},
      // A37 continuation rule of column 72.
      {"LABEL    MVC   A,B      REMARK", 25, 1, 30},   // shorter than 72: to its end
      {card("LABEL    MVC   A,B      REMARK", ' '), 25, 1, 71},
      {card("LABEL    MVC   A,B,     REMARK", 'X'), 25, 1, 71},  // operand goes on: remark ends
      {card("LABEL    MVC   A,B      REMARK", 'X'), 25, 1, 0},   // remark goes on
      {card("*  COMMENT", 'X'), 1, 1, 0},
      {card("               X,Y      REMARK", 'X'), 16, 1, 0},
      {card("                        REMARK", 'X'), 25, 1, 72},  // nothing before it
  };
  for (const auto& c : cases)
    EXPECT_EQ(end(c.text, c.from, c.language), c.column) << c.language << " '" << c.text << "' from " << c.from;
}

TEST_F(CommentDelimitersTest, CommentSpanOfSingleRecords)
{
  const struct {
    std::string text;
    int language;
    int first;
    int last;
    bool open;
  } cases[] = {
      {"x=1; /* a */ y", 5, 6, 12, false},
      {"a // b", 5, 3, 6, false},
      {"x = 1;", 5, 0, 0, false},
      {"x = 1; /* a", 5, 8, 11, true},
      {"/*/", 5, 1, 3, false},
      {"X = 1; ! note", 4, 8, 13, false},
      {"X = 1; !", 4, 8, 8, false},
      {"X = 1; /* a */", 4, 8, 14, false},
      {"{ a } b", 3, 1, 5, false},
      {"MOV AX,1 ; x", 2, 10, 12, false},
      {"* COMMENT", 1, 1, 9, false},
      {".* MACRO COMMENT", 1, 1, 16, false},
      {"LABEL    MVC   A,B      REMARK", 1, 25, 30, false},
      {card("LABEL    MVC   A,B,     REMARK", 'X'), 1, 25, 71, false},
      {card("* COMMENT", 'X'), 1, 1, 72, true},
      {"CALL X", 6, 1, 6, false},         // FORTRAN looks only at column 1
      {"c     lower-case mark", 6, 1, 21, false},
      {"* star mark", 6, 1, 11, false},
      {"      X = 1", 6, 0, 0, false},
      {"      X = A * C", 6, 0, 0, false},
      {"/* x */", 7, 0, 0, false},
      {"", 5, 1, 0, false},
  };
  for (const auto& c : cases) {
    const Span s = span(c.text, c.language);
    EXPECT_EQ(s.first, c.first) << c.language << " '" << c.text << "'";
    EXPECT_EQ(s.last, c.last) << c.language << " '" << c.text << "'";
    EXPECT_EQ(s.open, c.open) << c.language << " '" << c.text << "'";
  }
}

TEST_F(CommentDelimitersTest, OpenCommentCarriesAcrossRecords)
{
  const std::vector<std::string> records = {"int a; /* one", "two", "", "three */ int b;", "int c;"};
  const std::vector<Span> expected = {{8, 13, true}, {1, 3, true}, {1, 0, true}, {1, 8, false}, {0, 0, false}};
  bool open = false;
  for (size_t i = 0; i < records.size(); ++i) {
    int first = -1;
    int last = -1;
    commentSpan(records[i].data(), static_cast<int>(records[i].size()), 5, first, last, open);
    EXPECT_EQ(first, expected[i].first) << i;
    EXPECT_EQ(last, expected[i].last) << i;
    EXPECT_EQ(open, expected[i].open) << i;
  }
}

// Inside a delimited comment carried from above, a record that starts with the language's line
// comment ("//" in C, "!" in PL/S) is still inside it; only the end delimiter ends it.
TEST_F(CommentDelimitersTest, ALineCommentInsideAnOpenCommentDoesNotEndIt)
{
  const struct {
    int language;
    std::vector<std::string> records;
    std::vector<Span> expected;
  } cases[] = {
      {5, {"/* one", "// two", "three */ x;", "x; // four"}, {{1, 6, true}, {1, 6, true}, {1, 8, false}, {4, 10, false}}},
      {5, {"/*", "//*/ y;"}, {{1, 2, true}, {1, 4, false}}},
      {4, {"/* one", "! two", "*/ x;", "! three"}, {{1, 6, true}, {1, 5, true}, {1, 2, false}, {1, 7, false}}},
  };
  for (const auto& c : cases) {
    bool open = false;
    for (size_t i = 0; i < c.records.size(); ++i) {
      const Span s = span(c.records[i], c.language, open);
      open = s.open;
      EXPECT_EQ(s.first, c.expected[i].first) << c.language << " " << i;
      EXPECT_EQ(s.last, c.expected[i].last) << c.language << " " << i;
      EXPECT_EQ(s.open, c.expected[i].open) << c.language << " " << i;
    }
  }
}

TEST_F(CommentDelimitersTest, ReplacedDelimitersAreUsed)
{
  // Pascal with "(*" and "*)".
  std::memcpy(CommentDelimiters, "* ; (*/*/*C     *)*/*/  ", 24);
  EXPECT_EQ(start("x := 1; (* a *) y", 3), 9);
  const Span s = span("x := 1; (* a *) y", 3);
  EXPECT_EQ(s.first, 9);
  EXPECT_EQ(s.last, 15);
  EXPECT_EQ(start("{ a }", 3), 0);
  // A one-character end in language C is found in the record's last column too.
  std::memcpy(CommentDelimiters, "* ; { /*# C     } */@   ", 24);
  const Span c = span("x # note @", 5);
  EXPECT_EQ(c.first, 3);
  EXPECT_EQ(c.last, 10);
  EXPECT_FALSE(c.open);
  // A FORTRAN start character from a profile is the only mark: "C", "c" and "*" no longer are.
  std::memcpy(CommentDelimiters, "* ; { /*/*!     } */*/  ", 24);
  for (const auto& [record, first] : {std::pair{"! note", 1}, {"C note", 0}, {"c note", 0}, {"* note", 0}})
    EXPECT_EQ(span(record, 6).first, first) << record;
  // Two-character ends given to the assemblers are not consulted: the remark still ends at 71.
  std::memcpy(CommentDelimiters, "* ; { /*/*C XXYY} */*/  ", 24);
  const Span a = span(card("LABEL    MVC   A,B,     REMARK", 'X'), 1);
  EXPECT_EQ(a.first, 25);
  EXPECT_EQ(a.last, 71);
}

} // namespace
