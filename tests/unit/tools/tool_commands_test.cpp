// The tool commands on a view of a small document, through a fake of the windows around them.

#include <gtest/gtest.h>

#include "../view/edit_view_fixture.h"
#include "../view/fake_view_host.h"
#include "settings/layout_state.h"
#include "tools/run_tool_command.h"
#include "tools/tool_command_host.h"

namespace {

// Stands in for the windows around the tool commands and writes down what each command asks for,
// so a test can check the dialogs, boxes and redraws by value. Clipboard and repaint requests land
// in the nested view host, but only for the client of slot 0; another handle gets a null host.
class FakeToolHost : public ToolCommandHost {
public:
  FakeViewHost view;
  std::vector<std::string> boxes;  // "text|title"
  std::vector<std::string> calls;
  int checksChanged = 0;
  std::vector<int> redrawn;

  ViewHost* viewHostOf(WindowHandle client) override { return client == ViewSlots[0].client ? &view : nullptr; }
  int clientWidth() const override { return 900; }
  int clientHeight() const override { return 600; }
  ToolSystemValues systemValues() const override { return {}; }
  void placeFrame(WindowHandle, int, int, int, int, bool) override {}
  std::string frameTitle(WindowHandle, int) override { return "edit.c"; }
  void infoBox(const std::string& text, const std::string& title) override { boxes.push_back(text + "|" + title); }
  int askModified(const std::string& name) override
  {
    calls.push_back("ask " + name);
    return 222;
  }
  // Answers no, so a compile that has to ask first ends there and leaves only "ask 0" in calls.
  bool confirmCompile(int slot) override
  {
    calls.push_back("ask " + std::to_string(slot));
    return false;
  }
  void optionChecksChanged() override { ++checksChanged; }
  void redrawToolButton(int id) override { redrawn.push_back(id); }
  void openStructureDialog(int slot) override { calls.push_back("structure " + std::to_string(slot)); }
  void openXrefDialog() override { calls.push_back("xref"); }
  void openEditLineDialog() override { calls.push_back("edit line"); }
  void openSaveFileDialog() override { calls.push_back("save"); }
  void openCompileDialog(int slot) override { calls.push_back("compile " + std::to_string(slot)); }
};

class ToolCommandsTest : public EditViewTest {
protected:
  FakeToolHost host;

  // The layout is global and outlives a test. Resetting it after the base set-up gives each test a
  // start with no active view, which the first test below depends on.
  void SetUp() override
  {
    EditViewTest::SetUp();
    resetLayout();
  }

  // RunToolCommand is given no slot, so the view it acts on has to be named in Layout.ActiveView;
  // opening the document alone is not enough.
  ViewSlot& activeAt(const std::vector<std::string>& lines, int record, int column)
  {
    ViewSlot& slot = openAt(lines, record, column);
    Layout.ActiveView = slot.client;
    return slot;
  }
};

TEST_F(ToolCommandsTest, CommandsThatNeedAViewDoNothingWithoutOne)
{
  for (int id : {871, 872, 874, 879, 881, 884, 885, 886, 887, 888})
    EXPECT_FALSE(RunToolCommand(host, id)) << id;
  EXPECT_TRUE(host.calls.empty());
  // The toggles and the dialogs that find their own view still work.
  EXPECT_TRUE(RunToolCommand(host, 873));
  EXPECT_EQ(UserSettings.statementNo, 1);
  EXPECT_TRUE(RunToolCommand(host, 878));
  EXPECT_EQ(UserSettings.include, 1);
  // Both toggles report changed checks, hence the count of 2 below, but only 878 has a tool button
  // redrawn.
  EXPECT_EQ(host.redrawn, std::vector<int>{878});
  EXPECT_EQ(host.checksChanged, 2);
  for (int id : {880, 882, 883})
    EXPECT_TRUE(RunToolCommand(host, id));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"xref", "edit line", "save"}));
  // The command ids run from 871 to 888; the numbers just outside either end are refused.
  EXPECT_FALSE(RunToolCommand(host, 870));
  EXPECT_FALSE(RunToolCommand(host, 889));
}

TEST_F(ToolCommandsTest, ProfileLanguagesRefuseStructureAndCommentSuppression)
{
  ViewSlot& slot = activeAt({"a"}, 1, 1);
  // Language 7 is refused with a box whose title is empty, so the recorded text ends in the bar.
  // Language 5 then passes both commands, and the counts show no further box is needed for that.
  slot.language = 7;
  RunToolCommand(host, 872);
  RunToolCommand(host, 881);
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"Structure not supported for this language.|",
                                                  "Comment suppression not supported for this language.|"}));
  EXPECT_FALSE(slot.has(CommentsSuppressed));
  slot.language = 5;
  RunToolCommand(host, 872);
  RunToolCommand(host, 881);
  EXPECT_EQ(host.calls, std::vector<std::string>{"structure 0"});
  EXPECT_TRUE(slot.has(CommentsSuppressed));
}

TEST_F(ToolCommandsTest, CopyOfAnEmptyAreaPutsNothingOnTheClipboard)
{
  ViewSlot& slot = activeAt({"abcdef", "second"}, 1, 2);
  // The start and end of the mark are both still at record 1, column 2, so the area is empty
  // although the flag is set. Moving the end to record 2, column 3 takes "bcdef" and "sec":
  // columns count from 1 and the end column is included.
  slot.set(AreaMarked, true);
  RunToolCommand(host, 874);
  EXPECT_EQ(host.view.clipboardWrites, 0);
  slot.markEndRecord = 2;
  slot.markEndColumn = 3;
  RunToolCommand(host, 874);
  EXPECT_EQ(host.view.clipboard, "bcdef\r\nsec");
  EXPECT_EQ(records(slot), (std::vector<std::string>{"abcdef", "second"}));
}

TEST_F(ToolCommandsTest, PasteWithTheCursorRecordOutOfTheWindowDoesNothing)
{
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i)
    lines.push_back("R" + std::to_string(i));
  ViewSlot& slot = activeAt(lines, 20, 1);
  host.view.clipboard = "X";
  RunToolCommand(host, 886);
  EXPECT_EQ(records(slot)[19], "R20");
  // With record 15 at the top, record 20 stands in the sixth row and is in the window, so the same
  // paste now goes in at column 1.
  slot.topRecord = 15;
  RunToolCommand(host, 886);
  EXPECT_EQ(records(slot)[19], "XR20");
}

TEST_F(ToolCommandsTest, CompileAsksFirstAboutAModifiedViewAndStopsOnCancel)
{
  ViewSlot& slot = activeAt({"a"}, 1, 1);
  slot.set(Modified, true);
  RunToolCommand(host, 884);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ask 0"});
  // An unmodified view is not asked about. Calls still holds the earlier "ask 0", so only its last
  // entry is compared.
  slot.set(Modified, false);
  RunToolCommand(host, 884);
  EXPECT_EQ(host.calls.back(), "compile 0");
}

TEST_F(ToolCommandsTest, DeleteAtTheCursorRepaintsOnlyItsLine)
{
  ViewSlot& slot = activeAt({"abcdef", "second"}, 2, 2);
  RunToolCommand(host, 885);
  EXPECT_EQ(records(slot), (std::vector<std::string>{"abcdef", "scond"}));
  EXPECT_EQ(host.view.wholeInvalidations, 0);
  ASSERT_EQ(host.view.invalidated.size(), 1u);
  const ViewMetrics m = metricsOf(host.view);
  // Record 2 is in row 2 of the view. Since y counts upwards, the band runs from the descender
  // below that row's baseline to a line height above it, over the full width.
  const int baseline = m.baselineOfRow(2);
  EXPECT_EQ(host.view.invalidated[0], (ViewRect{0, baseline - m.descender, m.width, baseline + m.lineHeight}));
}

// Every case must leave the records and the Modified flag alone. They differ in what happens to
// the marker: a command given on it leaves the records hidden, while one that would reach hidden
// records from outside shows them instead of editing.
TEST_F(ToolCommandsTest, EditingCommandsChangeNoRecordBehindAMarkerLine)
{
  const std::vector<std::string> lines{"int a;", "int b;", "int c;", "int d;", "int e;"};
  struct Case {
    const char* what;
    int command;
    int record, column, endRecord, endColumn;  // the cursor, or with an end the marked area
    bool revealed;  // the hidden records are shown instead
  } const cases[] = {
      {"Delete on the marker", 885, 2, 2, 2, 2, false},
      {"cut on the marker", 887, 2, 2, 2, 2, false},
      {"paste on the marker", 886, 2, 2, 2, 2, false},
      {"Edit Line on the marker", 882, 2, 2, 2, 2, false},
      {"Delete of an area across the marker", 885, 1, 2, 4, 2, true},
      {"cut of an area across the marker", 887, 1, 2, 4, 2, true},
      {"paste over an area across the marker", 886, 1, 2, 4, 2, true},
      {"Delete joining the first hidden record", 885, 1, 9, 1, 9, true},
      {"a backout into the hidden records", 888, 1, 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewSlot& slot = activeAt(lines, 2, 1);
    slot.bottomRecord = slot.recordCount;
    slot.markEndRecord = 4;
    slot.set(AreaMarked, true);
    EXPECT_TRUE(RunToolCommand(host, 871));  // records 2 and 3 behind the marker
    // The backout text and the clipboard are filled so that a wrongly allowed command would leave
    // "old" or "X" in the records. Index 1 counts from 0 and so means record 2, the first hidden
    // one.
    const std::string_view kept("old");
    BackoutStore.fill(1, &kept, 1);
    host.view.clipboard = "X";
    // Cleared after the hiding command, so that the empty list checked below proves Edit Line
    // opened no dialog.
    host.calls.clear();
    slot.markRecord = c.record;
    slot.markColumn = c.column;
    slot.markEndRecord = c.endRecord;
    slot.markEndColumn = c.endColumn;
    // A case whose end equals its start is a plain cursor position, and the flag must be off for
    // it. In the joining case column 9 lies past the six characters of "int a;", so Delete would
    // pull in record 2.
    slot.set(AreaMarked, c.record != c.endRecord || c.column != c.endColumn);
    RunToolCommand(host, c.command);
    EXPECT_EQ(records(slot), lines);
    EXPECT_FALSE(slot.has(Modified));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(slot.has(RecordsHidden), !c.revealed);
  }
}

TEST(ToolArrangement, CascadeLeavesTheNextPlaceOneStepPastTheLastView)
{
  resetLayout();
  const std::vector<ToolFramePlace> places = toolCascadePlaces(3, 900, 600, 35);
  // y counts upwards from the bottom of the client, so this is the lower edge of a view that
  // touches the top. Each further view goes 35 right and 35 down.
  const int top = 600 - Layout.ChildHeight;
  EXPECT_EQ(places, (std::vector<ToolFramePlace>{{0, top, Layout.ChildWidth, Layout.ChildHeight},
                                                 {35, top - 35, Layout.ChildWidth, Layout.ChildHeight},
                                                 {70, top - 70, Layout.ChildWidth, Layout.ChildHeight}}));
  EXPECT_EQ(Layout.CascadeX, 105);
  EXPECT_EQ(Layout.CascadeY, top - 105);
  // Not pulled back into the client, unlike the Window menu's cascade.
  toolCascadePlaces(12, 900, 600, 35);
  // The cascade starts again from the top on each call: twelve views end at top - 420, not 420
  // below the place the first call left.
  EXPECT_EQ(Layout.CascadeY, top - 12 * 35);
  EXPECT_LT(Layout.CascadeY, 0);
  EXPECT_EQ(Layout.ArrangeMode, 0);
}

TEST(ToolArrangement, TileFillsRowsFromTheTopAndNoViewsOnlySetsTheMode)
{
  resetLayout();
  EXPECT_TRUE(toolTilePlaces(0, 900, 600).empty());
  EXPECT_EQ(Layout.ArrangeMode, 1);
  EXPECT_EQ(Layout.ClientWidth, 900);
  // Five views take three columns and two rows. 900 / 3 gives 300, and 601 / 2 rounds down to 300,
  // so the upper row starts at 601 - 300 = 301 and the lower at 1, with the odd pixel left at the
  // bottom. Sixteen views make a 4 by 4 grid, whose last tile is at the lower right.
  EXPECT_EQ(toolTilePlaces(5, 900, 601), (std::vector<ToolFramePlace>{{0, 301, 300, 300},
                                                                      {300, 301, 300, 300},
                                                                      {600, 301, 300, 300},
                                                                      {0, 1, 300, 300},
                                                                      {300, 1, 300, 300}}));
  EXPECT_EQ(toolTilePlaces(16, 800, 400).back(), (ToolFramePlace{600, 0, 200, 100}));
}

} // namespace
