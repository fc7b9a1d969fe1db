// Where a label is defined, language by language, and the expand views that show it.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../opened_views_fixture.h"
#include "document/expand_view.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "language/definition_search.h"
#include "language/isolated_label.h"
#include "language/language_tables.h"
#include "language/expand_label.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"

namespace {

namespace fs = std::filesystem;

// Fills the shared label that findDefinition and expandLabel read, so a test needs no word picked
// in a view. No terminator is written: the length alone says how much of the text counts.
void isolate(const std::string& label)
{
  // The copy stops at the buffer's size, but the length set next stays the full one.
  std::memcpy(IsolatedLabel.text, label.data(), std::min<size_t>(label.size(), IsolatedLabelSize));
  IsolatedLabel.length = static_cast<int32_t>(label.size());
}

// Each test works on real files written under dir and opened through OpenFileView, with host
// recording the titles and message boxes that result.
class DefinitionSearch : public OpenedViewsTest {
protected:
  DefinitionSearch() : OpenedViewsTest("tavix-define-") {}

  // Settings and language tables are global and outlive a test, so a value changed by one would
  // otherwise reach the next.
  void resetMoreState() override
  {
    resetUserSettings();
    resetLanguageTables();
  }
  int open(const std::string& name, const std::string& text, int language)
  {
    const fs::path path = dir / name;
    // Binary mode keeps the line ends exactly as given. The stream is a temporary, closed at the
    // end of this statement, so the bytes are written before OpenFileView reads them.
    std::ofstream(path, std::ios::binary) << text;
    const auto slot = OpenFileView(path.string(), language, host);
    EXPECT_TRUE(slot);
    return slot.value_or(-1);
  }
  // Counts over the whole table, so views opened by expandLabel are included as well as those from
  // open().
  int slotsInUse() const
  {
    int n = 0;
    for (const ViewSlot& slot : ViewSlots)
      n += slot.inUse() ? 1 : 0;
    return n;
  }
};

// The expected index counts from 0, as findDefinition reports it, while a view's topRecord counts
// from 1.
struct DefinitionCase {
  const char* what;
  int language;
  const char* records;  // LF-separated
  const char* label;
  int expected;         // record index of the definition, -1 for none
};

// Many cases put a use or a longer name before the definition, so that stopping at the first match
// would give the wrong index: with "goto done;" then "done: ;" the answer is 1, not 0.
const DefinitionCase Cases[] = {
    {"A37: a label in column 1 followed by a blank", 1, "LOOP     BCT   R1,LOOP", "LOOP", 0},
    {"A37: LOOPA is not in the record", 1, "LOOP     BCT   R1,LOOP", "LOOPA", -1},
    {"A37: LOOP followed by A is a longer name", 1, "LOOPA    DS    F\nLOOP     BCT   R1,LOOP", "LOOP", 1},
    {"A37: a label after column 1 is a use", 1, "         B     LOOP\nLOOP     DS    0H", "LOOP", 1},
    {"ASM: a label in column 1, then a jump to it", 2, "  jmp start\nstart: mov ax,1", "start", 1},
    {"PAS: TOTAL after FUNCTION, not after :=", 3,
     "X := TOTAL(3);\nFUNCTION TOTAL(X: INTEGER): INTEGER;", "TOTAL", 1},
    {"PAS: lower-case procedure", 3, "procedure draw;", "draw", 0},
    {"PAS: 'LOOP := 1;' is an assignment, 'LOOP: X := 1;' a label", 3, "LOOP := 1;\nLOOP: X := 1;", "LOOP", 1},
    {"PAS: a blank before the colon", 3, "X := 1;\nLOOP : X := 1;", "LOOP", 1},
    {"PAS: a word that only ends in the label", 3, "PROCEDURE REDRAW;\nPROCEDURE DRAW;", "DRAW", 1},
    {"PLS: only the first occurrence in a record counts", 4, "X = Y; Y: PROC;\nY: PROC;", "Y", 1},
    {"C: int count(void)", 5, "x = count;\nint count(void)", "count", 1},
    {"C: 'goto done;' is a jump, 'done: ;' the label", 5, "goto done;\ndone: ;", "done", 1},
    {"C: return count(x) counts as a definition", 5, "return count(x);", "count", 0},
    {"C: an assignment starting in column 1", 5, "x = count;\ncount = 5;", "count", 1},
    {"C: after leading blanks there is no word before", 5, "   count = 5;", "count", -1},
    {"C: a comment that begins before the label hides it", 5, "X /* LOOP: */\nLOOP: ;", "LOOP", 1},
    {"C: a // comment hides it too", 5, "x; // int count(void)\nint count(void)", "count", 1},
    {"C: a longer name around the label", 5, "int recount(void)\nint counts;\nint count;", "count", 2},
    {"FOR: 100 in column 1 defines it", 6, "      GOTO 100\n100   CONTINUE", "100", 1},
    {"FOR: a right-aligned statement label defines it", 6, "      GOTO 70\n   70 CONTINUE", "70", 1},
    {"FOR: a label reaching past column 5 is no statement label", 6, "    100 CONTINUE\n100   X=1", "100", 1},
    {"FOR: a longer number in columns 1 to 5 is another label", 6, "  170 CONTINUE\n   70 CONTINUE", "70", 1},
    {"FOR: lower-case subroutine", 6, "      call calc(a)\n      subroutine calc(a)", "calc", 1},
    {"PAS: Procedure in mixed case", 3, "draw;\nProcedure draw;", "draw", 1},
    {"FOR: after SUBROUTINE", 6, "      CALL CALC(A)\n      SUBROUTINE CALC(A)", "CALC", 1},
    {"FOR: after FUNCTION", 6, "      X = AREA(R)\n      REAL FUNCTION AREA(R)", "AREA", 1},
    {"C: a code part no longer than the label is passed over", 5, "count\ncount = 1;", "count", 1},
    {"no label in any record", 5, "int a;\nint b;", "missing", -1},
};

TEST_F(DefinitionSearch, FindsTheDefiningRecordByEachLanguagesRules)
{
  for (const DefinitionCase& c : Cases) {
    SCOPED_TRACE(c.what);
    std::string text = c.records;
    text += "\n";
    const int slot = open("case.txt", text, c.language);
    isolate(c.label);
    // A value that is neither a record index nor the table's -1, so a search that reports success
    // without setting the record fails the comparison below.
    int32_t record = -7;
    const int result = findDefinition(slot, record, host);
    if (c.expected < 0) {
      EXPECT_EQ(result, DefinitionNotFound);
    } else {
      EXPECT_EQ(result, DefinitionFound);
      EXPECT_EQ(record, c.expected);
    }
    // Gives the slot back before the next case, which writes case.txt anew and opens it again.
    ReleaseView(slot, host);
  }
}

TEST_F(DefinitionSearch, NoUsableLabelIsNeverFound)
{
  const int slot = open("a.c", "int count(void)\n", 5);
  int32_t record = 0;
  // Length 0 makes the label empty whatever an earlier test left in the text.
  IsolatedLabel.length = 0;
  EXPECT_EQ(findDefinition(slot, record, host), DefinitionNotFound);
  // A word of 33 characters leaves its first character and an unusable length.
  IsolatedLabel.text[0] = 'i';
  IsolatedLabel.length = 33;
  EXPECT_EQ(findDefinition(slot, record, host), DefinitionNotFound);
}

TEST_F(DefinitionSearch, ExpandOpensAViewOfTheSameDocumentAtTheDefinition)
{
  const int parent = open("A.PAS", "X := 1;\nBEGIN\nPROCEDURE SHOW;\nY: X := 2;\n", 3);
  // The expand view's title is built from its parent's, so the parent needs a known one first.
  host.titles[ViewSlots[parent].frame] = "A.PAS";
  isolate("SHOW");
  expandLabel(ViewSlots[parent].client, host);

  ASSERT_EQ(slotsInUse(), 2);
  const ViewSlot& expand = ViewSlots[1];
  EXPECT_TRUE(expand.has(ExpandView));
  // The expand view shares the parent's buffer and blocks instead of holding a copy, which is why
  // it can't outlive the parent.
  EXPECT_EQ(expand.buffer, ViewSlots[parent].buffer);
  EXPECT_EQ(expand.firstBlock, ViewSlots[parent].firstBlock);
  EXPECT_EQ(expand.recordCount, 4);
  EXPECT_EQ(expand.language, 3);
  // PROCEDURE SHOW is the third record: index 2 from the search, 3 as a top record.
  EXPECT_EQ(expand.topRecord, 3);
  EXPECT_EQ(expand.markRecord, -1);
  EXPECT_EQ(expand.flags2 & InsertMode, InsertMode);
  EXPECT_EQ(expand.windowMenuId, 0);
  EXPECT_EQ(host.titles[expand.frame], "A.PAS, Expand label : SHOW");
  EXPECT_TRUE(host.boxes.empty());

  // Expanding again from the expand view replaces the label in the title.
  isolate("Y");
  // The title ends in X while the label is now Y, so the expected title shows that the old label
  // was dropped and the new one taken from IsolatedLabel, not appended after X.
  host.titles[expand.frame] = "A.PAS, Expand label : X";
  expandLabel(expand.client, host);
  ASSERT_EQ(slotsInUse(), 3);
  EXPECT_EQ(host.titles[ViewSlots[2].frame], "A.PAS, Expand label : Y");
  // "Y: X := 2;" is the fourth record. The search starts from an expand view but covers the same
  // shared document.
  EXPECT_EQ(ViewSlots[2].topRecord, 4);

  // The expand views close with the view they show the document of.
  ReleaseView(parent, host);
  // Releasing only the parent takes the count from 3 to 0, so an expand view's slot must not be
  // used after its parent is released.
  EXPECT_EQ(slotsInUse(), 0);
}

TEST_F(DefinitionSearch, TellsWhyNothingOpens)
{
  const int parent = open("a.c", "int count(void)\n", 5);
  isolate("missing");
  expandLabel(ViewSlots[parent].client, host);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].kind, "info");
  EXPECT_EQ(host.boxes[0].text, "Label not found");
  EXPECT_EQ(host.boxes[0].title, "Tavix");
  // A failed search leaves just the parent open.
  EXPECT_EQ(slotsInUse(), 1);

  // A full table is refused before any search: a label that does not exist gets no "Label not
  // found", and one that exists is not looked up either.
  for (int i = 1; i < ViewSlotCount; ++i)
    open("f" + std::to_string(i) + ".c", "int x;\n", 5);
  // The parent holds one slot and the loop fills the others. The checks below mean something only
  // if the table really is full.
  ASSERT_EQ(slotsInUse(), ViewSlotCount);
  for (const char* label : {"missing", "count"}) {
    SCOPED_TRACE(label);
    // Boxes pile up in the host, so the list is emptied for each label to keep the count of one
    // exact.
    host.boxes.clear();
    isolate(label);
    expandLabel(ViewSlots[parent].client, host);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Too many children");
    EXPECT_EQ(host.boxes[0].title, "Tavix");
  }
}

} // namespace
