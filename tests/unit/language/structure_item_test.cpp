// The Structure dialog's items, what choosing one does, printing them to a port, and the
// definition search's reading of the recorded structure.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "language/recorded_definition.h"
#include "settings/printer_port.h"
#include "structure_fixture.h"

namespace {

void isolate(const std::string& label)
{
  std::memcpy(IsolatedLabel.text, label.data(), label.size());
  IsolatedLabel.length = static_cast<int32_t>(label.size());
}

std::string readAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace

TEST(StructureItem, ItemsShowTheWholeRecordNumberAndMarkCalls)
{
  EXPECT_EQ(structureItem(12, true, "SUB1", 4).text, "00012   \x1A SUB1");
  EXPECT_EQ(structureItem(12, true, "SUB1", 4).nameStart, 10);
  EXPECT_EQ(structureItem(7, false, "MAIN", 4).text, "00007 MAIN");
  EXPECT_EQ(structureItem(123456, false, "X", 1).text, "123456 X");
  EXPECT_EQ(structurePrintLine(structureItem(12, true, "SUB1", 4)), "00012   - SUB1\r\n");
}

TEST_F(StructureTest, ItemsAreInRecordOrderWithCallsFirstOnARecord)
{
  std::vector<std::string> lines(100001, "         MVC   A,B");
  lines[0] = "ZETA     PROC  NEAR";
  lines[1] = "ALPHA    PROC  NEAR";
  lines[99998] = "         CALL  ZETA";
  lines[99999] = "         CALL  ALPHA";
  ViewSlot& slot = recorded(lines, 2);
  // The label and the call of one record: the call first, whatever the names.
  ASSERT_NE(recordOccurrence(slot, 2, "BETA", 4, OccurrenceFlag::AsLabel | OccurrenceFlag::AsDefinition), nullptr);
  ASSERT_NE(recordOccurrence(slot, 2, "ZETA", 4, OccurrenceFlag::AsCall), nullptr);
  // An occurrence flagged as nothing shown makes no item.
  ASSERT_NE(recordOccurrence(slot, 3, "ZETA", 4, 0), nullptr);
  // Names recorded in another order than their items take on one record: ZETA's entry comes
  // first in the list, its items on record 4 last.
  ASSERT_NE(recordOccurrence(slot, 4, "ZETA", 4, OccurrenceFlag::AsLabel), nullptr);
  ASSERT_NE(recordOccurrence(slot, 4, "BETA", 4, OccurrenceFlag::AsLabel), nullptr);
  ASSERT_NE(recordOccurrence(slot, 4, "ALPHA", 5, OccurrenceFlag::AsCall), nullptr);
  EXPECT_EQ(shown(slot), (std::vector<std::string>{"00001 ZETA", "00002   - ZETA", "00002 ALPHA", "00002 BETA",
                                                   "00004   - ALPHA", "00004 BETA", "00004 ZETA",
                                                   "99999   - ZETA", "100000   - ALPHA"}));
  // Making the items reports how far it is, the last time with all of them made.
  std::vector<std::pair<int64_t, int64_t>> reports;
  const size_t made = structureItems(slot, [&](int64_t done, int64_t total) { reports.emplace_back(done, total); }).size();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), (std::pair<int64_t, int64_t>(9, 9)));
  EXPECT_EQ(made, 9u);
}

TEST_F(StructureTest, ChoosingAnItemTakesItsNameAndMovesToItsRecord)
{
  ViewSlot& slot = recorded({"MAIN     PROC  NEAR", "         CALL  SUB1", "         RET"}, 2);
  slot.topRecord = 3;
  const std::vector<StructureItem> items = structureItems(slot);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(chooseStructureItem(slot, items[1]));
  EXPECT_EQ(slot.topRecord, 2);
  EXPECT_EQ(std::string(IsolatedLabel.text, static_cast<size_t>(IsolatedLabel.length)), "SUB1");
  // A record the view does not have leaves it where it is; the name is taken all the same.
  EXPECT_FALSE(chooseStructureItem(slot, structureItem(4, false, "GONE", 4)));
  EXPECT_EQ(slot.topRecord, 2);
  EXPECT_EQ(std::string(IsolatedLabel.text, static_cast<size_t>(IsolatedLabel.length)), "GONE");
  // A long name is taken whole.
  const std::string longName(24, 'N');
  EXPECT_TRUE(chooseStructureItem(slot, structureItem(1, true, longName.data(), 24)));
  EXPECT_EQ(IsolatedLabel.length, 24);
}

TEST_F(StructureTest, PrintingWritesEachItemToThePortWithCallsMarkedByADash)
{
  const std::filesystem::path port = std::filesystem::temp_directory_path() / "tavix-structure-port.txt";
  std::filesystem::remove(port);
  ::setenv("TAVIX_LPT1", port.c_str(), 1);
  std::vector<std::string> lines(12, "         MVC   A,B");
  lines[0] = "MAIN     PROC  NEAR";
  lines[11] = "         CALL  SUB1";
  ViewSlot& slot = recorded(lines, 2);
  ASSERT_TRUE(printStructureItems(structureItems(slot), printerPortPath(1)));
  EXPECT_EQ(readAll(port.string()), "00001 MAIN\r\n00012   - SUB1\r\n");
  // A port that cannot be opened.
  EXPECT_FALSE(printStructureItems(structureItems(slot), (port / "no" / "such").string()));
  ::unsetenv("TAVIX_LPT1");
  std::filesystem::remove(port);
}

TEST_F(StructureTest, TheRecordedDefinitionIsTheFirstDefinitionOrLabelOfAShownName)
{
  ViewSlot& slot = open({"x = count(3);", "static int count(void)", "      X = ARR(I)"}, 5);
  isolate("count");
  EXPECT_EQ(recordedDefinition(slot), 0);  // nothing recorded yet
  recordStructure(slot);
  EXPECT_EQ(recordedDefinition(slot), 2);  // not the call on record 1
  isolate("coun");
  EXPECT_EQ(recordedDefinition(slot), 0);
  isolate("ARR");
  EXPECT_EQ(recordedDefinition(slot), 0);  // called only
  DiscardStructureList(slot);

  ViewSlot& asm86 = recorded({"LOOP     MOV   AX,1", "MAIN     PROC  NEAR", "         CALL  MAIN"}, 2);
  isolate("MAIN");
  EXPECT_EQ(recordedDefinition(asm86), 2);
  // A label outside the structure is not taken.
  isolate("LOOP");
  EXPECT_EQ(recordedDefinition(asm86), 0);
}
