// The view's ways into locate and the cross-reference: F5 repeats the search and repaints only
// on a find, Ctrl+x asks the window for the XREF Window, button 2 searches for the label.

#include <cstring>

#include "input_view_fixture.h"
#include "../fake_document_host.h"
#include "document/record_classes.h"
#include "language/navigation_host.h"
#include "view/backout_store.h"
#include "settings/user_settings.h"
#include "view/view_keys.h"
#include "view/view_mouse.h"

namespace {

class LocateKeysTest : public InputViewTest {
protected:
  void SetUp() override
  {
    InputViewTest::SetUp();
    setNavigationHost(&navigation);
  }
  void TearDown() override
  {
    setNavigationHost(nullptr);
    freeEdits();
    InputViewTest::TearDown();
  }
  // What typing left: the edit pool's lines and the backout of the record typed in.
  static void freeEdits()
  {
    EditPoolBlock::freeChain(ViewSlots[0].editPool);
    ViewSlots[0].editPool = nullptr;
    releaseBackoutStore();
    releaseRecordClasses();
  }
  // The texts of the information boxes navigation showed.
  std::vector<std::string> infoTexts() const
  {
    std::vector<std::string> texts;
    for (const FakeDocumentHost::Box& box : navigation.boxes)
      if (box.kind == "info")
        texts.push_back(box.text);
    return texts;
  }
  FakeDocumentHost navigation;
};

TEST_F(LocateKeysTest, FunctionKeyFiveRepeatsTheSearch)
{
  ViewSlot& slot = open({"GO", "x", "GO", "y"});
  std::memcpy(LocateString.text, "GO", 2);
  LocateString.length = 2;
  slot.markColumn = 0;
  virtualKey(slot, ViewKey::F5, {}, host);
  EXPECT_EQ(slot.topRecord, 1);
  virtualKey(slot, ViewKey::F5, {}, host);
  EXPECT_EQ(slot.topRecord, 3);
  EXPECT_EQ(host.wholeInvalidations, 2);
  host.clear();
  virtualKey(slot, ViewKey::F5, {}, host);
  EXPECT_EQ(slot.topRecord, 3);
  EXPECT_TRUE(host.untouched());
  EXPECT_EQ(infoTexts(), std::vector<std::string>{"Can not find string."});
}

// With the Tab option on the cursor counts the record with its tabs expanded, while a find counts
// its bytes: the cursor lands on the found text as the view shows it, F5 goes on after it, and
// a character typed there goes in just before it.
TEST_F(LocateKeysTest, WithTabsShownTheCursorStandsOnTheFoundText)
{
  UserSettings.tab = 1;
  ViewSlot& slot = open({"\tx GO GO", "y"});
  std::memcpy(LocateString.text, "GO", 2);
  LocateString.length = 2;
  slot.markColumn = 0;
  virtualKey(slot, ViewKey::F5, {}, host);
  EXPECT_EQ(slot.markRecord, 1);
  EXPECT_EQ(slot.markColumn, 11);  // eight blanks, x, a blank, then G
  virtualKey(slot, ViewKey::F5, {}, host);
  EXPECT_EQ(slot.markRecord, 1);
  EXPECT_EQ(slot.markColumn, 14);
  characterKey(slot, 'Z', {}, host);
  const std::optional<RecordPosition> first = LocateRecord(slot, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(std::string(first->record().text(), static_cast<size_t>(first->record().length())), "        x GO ZGO");

  // After a click on the first GO the search goes on after the clicked character, as shown.
  freeEdits();
  ViewSlot& clicked = open({"\tGO x GO", "GO"});
  clicked.markRecord = 1;
  clicked.markColumn = 9;
  virtualKey(clicked, ViewKey::F5, {}, host);
  EXPECT_EQ(clicked.markRecord, 1);
  EXPECT_EQ(clicked.markColumn, 14);
}

TEST_F(LocateKeysTest, ButtonTwoWithCtrlIgnoresCaseAndClearsColumnOne)
{
  ViewSlot& slot = open({"Total = 0", "TOTAL = 1"});
  ASSERT_TRUE(isolateLabel("Total", 5, 1));
  LocateString.columnOne = true;
  slot.markRecord = 1;  // after a click on the label's first character
  slot.markColumn = 1;
  button2Click(slot, false, host);
  EXPECT_EQ(infoTexts(), std::vector<std::string>{"Can not find string."});
  EXPECT_FALSE(LocateString.columnOne);
  button2Click(slot, true, host);
  EXPECT_EQ(slot.topRecord, 2);
  EXPECT_EQ(host.wholeInvalidations, 1);
}

TEST_F(LocateKeysTest, CtrlXAsksForTheCrossReference)
{
  ViewSlot& slot = open({"A"});
  characterKey(slot, 'x', {.ctrl = true}, host);
  characterKey(slot, 'X', {.ctrl = true}, host);
  EXPECT_EQ(host.xrefDialogs, 2);
  characterKey(slot, 'x', {}, host);
  EXPECT_EQ(host.xrefDialogs, 2);
}

} // namespace
