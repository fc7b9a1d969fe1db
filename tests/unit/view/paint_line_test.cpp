// One record line: comment and select colours, the isolated label, the located string, branch
// mnemonics and keywords, and the title-bar position.

#include <cstring>

#include "paint_fixture.h"
#include "settings/colour_table.h"
#include "view/record_line_painter.h"
#include "view/title_position.h"

namespace {

void setLabel(const char* text)
{
  IsolatedLabel.length = static_cast<int32_t>(std::strlen(text));
  std::memcpy(IsolatedLabel.text, text, std::strlen(text));
}

void setLocate(const char* text, bool caseSensitive)
{
  LocateString.length = static_cast<int32_t>(std::strlen(text));
  std::memcpy(LocateString.text, text, std::strlen(text));
  LocateString.caseSensitive = caseSensitive;
}

// The colours of a row, one letter per character: t text, c comment, h label, l locate, b branch,
// k keyword colour 2; upper case when the background is the select colour.
std::string colours(const std::vector<PaintTest::Glyph>& glyphs)
{
  std::string out;
  for (const auto& g : glyphs) {
    char letter = '?';
    if (g.colour == UserSettings.textColour) letter = 't';
    else if (g.colour == UserSettings.cmmtColour) letter = 'c';
    else if (g.colour == UserSettings.highColour) letter = 'h';
    else if (g.colour == UserSettings.locateColour) letter = 'l';
    else if (g.colour == UserSettings.branchColour) letter = 'b';
    else if (g.colour == 7) letter = 'k';
    out += g.background == UserSettings.selectColour ? static_cast<char>(letter - 32) : letter;
  }
  return out;
}

TEST(VisibleSpanTest, GivesTheVisiblePartOfAColumnRange)
{
  struct Case {
    int a, b, offset;
    bool any;
    int first, count;
  } const cases[] = {
      {1, 6, 0, true, 0, 5}, {3, 6, 0, true, 2, 3}, {1, 6, 2, true, 0, 3},
      {3, 6, 4, true, 0, 1}, {3, 6, 5, true, 0, 0}, {3, 6, 6, false, 0, 0}, {3, 6, 7, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " offset " << c.offset);
    const auto span = visibleSpan(c.a, c.b, c.offset);
    ASSERT_EQ(span.has_value(), c.any);
    if (c.any) {
      EXPECT_EQ(span->first, c.first);
      EXPECT_EQ(span->count, c.count);
    }
  }
}

TEST_F(PaintTest, TitlePositionShowsTheWholeRecordNumber)
{
  ViewSlot view{};
  view.markColumn = 5;
  struct Case {
    int top;
    const char* text;
    int recordPart;
  } const cases[] = {{12, "00012:005", 6}, {123456, "123456:005", 7}, {1, "00001:005", 6}};
  for (const Case& c : cases) {
    view.topRecord = c.top;
    const TitlePosition position = titlePosition(view);
    EXPECT_EQ(std::string(position.text, static_cast<size_t>(position.length)), c.text);
    EXPECT_EQ(position.recordPart, c.recordPart);
  }
  view.topRecord = 12;
  UserSettings.cmmtColour = 13;
  UserSettings.locateColour = 4;
  drawTitlePosition(canvas, titlePosition(view), 200, 10, 8);
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].text, "00012:");
  EXPECT_EQ(canvas.calls[0].x, 200 - 9 * 8);
  EXPECT_EQ(canvas.calls[0].colour, 13);
  EXPECT_EQ(canvas.calls[0].background, ColourWhite);
  EXPECT_EQ(canvas.calls[1].text, "005");
  EXPECT_EQ(canvas.calls[1].x, 200 - 3 * 8);
  EXPECT_EQ(canvas.calls[1].colour, 4);
  EXPECT_EQ(canvas.calls[1].background, ColourWhite);
}

TEST_F(PaintTest, CommentAndSelectAreaCutTheLineIntoRanges)
{
  load({"ab = 1; /* note */", "xy"}, 5);
  slot.set(AreaMarked, true);
  slot.markRecord = 1;
  slot.markColumn = 6;
  slot.markEndRecord = 1;
  slot.markEndColumn = 11;
  paint();
  EXPECT_EQ(colours(glyphs(1)), "tttttTTTCCCccccccc");
  const auto g = glyphs(1);
  EXPECT_EQ(g[10].background, UserSettings.selectColour);
  EXPECT_EQ(g[12].background, UserSettings.cmtBackColour);
  // Ends given the other way round select the same.
  slot.markColumn = 11;
  slot.markEndColumn = 6;
  paint();
  EXPECT_EQ(colours(glyphs(1)), "tttttTTTCCCccccccc");
  // Scrolled by four columns the same colours move with the text.
  slot.firstColumn = 4;
  paint();
  EXPECT_EQ(line(1), " 1; /* note */");
  EXPECT_EQ(colours(glyphs(1)), "tTTTCCCccccccc");
}

TEST_F(PaintTest, SelectAreaOverSeveralRecordsAndAnEmptyEnd)
{
  load({"abcd", "efgh", "ijkl"}, 5);
  slot.set(AreaMarked, true);
  slot.markRecord = 3;  // the area was dragged upwards
  slot.markColumn = 2;
  slot.markEndRecord = 1;
  slot.markEndColumn = 3;
  paint();
  EXPECT_EQ(colours(glyphs(1)), "ttTT");
  EXPECT_EQ(colours(glyphs(2)), "TTTT");
  EXPECT_EQ(colours(glyphs(3)), "TTtt");
  // An end at column 0 leaves its record unmarked.
  slot.markRecord = 1;
  slot.markEndRecord = 2;
  slot.markEndColumn = 0;
  paint();
  EXPECT_EQ(colours(glyphs(2)), "tttt");
}

TEST_F(PaintTest, LabelAndLocateMarkTheirFirstOccurrence)
{
  load({"XABAB", "find Me and me"}, 5);
  setLabel("AB");
  paint();
  EXPECT_EQ(colours(glyphs(1)), "thhtt");
  setLocate("ME", false);  // held in upper case: any case matches
  paint();
  EXPECT_EQ(colours(glyphs(2)), "tttttllttttttt");
  setLocate("me", true);
  paint();
  EXPECT_EQ(colours(glyphs(2)), "ttttttttttttll");
  // The located text keeps its own characters.
  EXPECT_EQ(line(2), "find Me and me");
}

TEST_F(PaintTest, KeywordOptionOffKeepsSelectLabelAndLocate)
{
  load({"int x; /* ab */", " BALR 14,15"}, 5);
  UserSettings.keyword = 0;
  setLabel("x");
  setLocate("ab", true);
  slot.set(AreaMarked, true);
  slot.markRecord = slot.markEndRecord = 1;
  slot.markColumn = 1;
  slot.markEndColumn = 2;
  paint();
  EXPECT_EQ(colours(glyphs(1)), "TTtthtttttllttt");
  const auto g = glyphs(1);
  EXPECT_EQ(g[0].colour, UserSettings.textColour);  // 'int' is not coloured as a keyword
  EXPECT_EQ(g[4].colour, UserSettings.highColour);
  EXPECT_EQ(g[10].colour, UserSettings.locateColour);
  EXPECT_EQ(g[8].colour, UserSettings.textColour);  // the comment is plain text
  EXPECT_EQ(g[8].background, UserSettings.backColour);
  slot.language = 1;
  paint();
  EXPECT_EQ(glyphs(2)[1].colour, UserSettings.textColour);  // no branch colour either
}

TEST_F(PaintTest, BranchMnemonicsOfTheTwoAssemblers)
{
  struct Case {
    int language;
    const char* record;
    const char* expected;
  } const cases[] = {
      {1, " BALR 14,15", "tbbbbtttttt"},
      {1, "HERE BE EXIT", "tttttbbttttt"},
      {1, " LR 1,2", "ttttttt"},
      {1, "LABEL", "ttttt"},
      {1, "X B", "ttt"},  // after a label, an operation code in column L is not looked at
      {1, " B", "tb"},    // without a label it is
      {2, " JMP X", "tbbbtt"},
      {2, " jmp x", "tbbbtt"},
      {2, " CALL X", "ttttttt"},
      {2, " JNZ ; B", "tbbbtccc"},
  };
  UserSettings.branchColour = 14;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    KeywordTable.count = 0;  // no keyword paints over the branches here
    load({c.record}, c.language);
    paint();
    EXPECT_EQ(colours(glyphs(1)), c.expected);
  }
}

TEST_F(PaintTest, KeywordsTakeTheirColoursFontAndBackground)
{
  KeywordTable.count = 0;
  KeywordTable.rows[0] = KeywordEntry{};
  KeywordTable.rows[0].language = 5;
  KeywordTable.rows[0].length = 2;
  KeywordTable.rows[0].textColour = 7;
  KeywordTable.rows[0].backColour = 6;
  KeywordTable.rows[0].attributes = KeywordUnderscored;
  std::memcpy(KeywordTable.rows[0].text, "if", 2);
  KeywordTable.rows[1].language = -1;
  KeywordTable.count = 2;
  load({"if (a) if b; /* if */", "xif if"}, 5);
  UserSettings.selectColour = 15;
  slot.set(AreaMarked, true);
  slot.markRecord = slot.markEndRecord = 1;
  slot.markColumn = 7;
  slot.markEndColumn = 10;
  paint();
  const auto g = glyphs(1);
  EXPECT_EQ(colours(g), "kkttttTKKTtttcccccccc");
  EXPECT_EQ(g[0].background, 6);                          // outside the area: its own background
  EXPECT_EQ(g[0].font, FontVariant::Underscored);
  EXPECT_EQ(g[7].background, UserSettings.selectColour);  // inside: the select background shows
  EXPECT_EQ(g[16].colour, UserSettings.cmmtColour);       // never inside the comment
  // Whole words only.
  EXPECT_EQ(colours(glyphs(2)), "ttttkk");
}

} // namespace
