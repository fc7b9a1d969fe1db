#pragma once
// A view over a small document for the editing tests: records read back as strings, the edit
// pool and the backout store released after each test.

#include <string>
#include <vector>

#include "document/record_classes.h"
#include "input_view_fixture.h"
#include "view/backout_store.h"

class EditViewTest : public InputViewTest {
protected:
  void SetUp() override
  {
    InputViewTest::SetUp();
    releaseBackoutStore();
  }
  void TearDown() override
  {
    EditPoolBlock::freeChain(ViewSlots[0].editPool);
    ViewSlots[0].editPool = nullptr;
    releaseBackoutStore();
    releaseRecordClasses();
    InputViewTest::TearDown();
  }

  // The view with the cursor (and the select end) at `column` of record `record`.
  ViewSlot& openAt(const std::vector<std::string>& lines, int record, int column)
  {
    EditPoolBlock::freeChain(ViewSlots[0].editPool);
    ViewSlot& slot = open(lines);
    slot.markRecord = slot.markEndRecord = record;
    slot.markColumn = slot.markEndColumn = column;
    return slot;
  }

  static std::vector<std::string> records(const ViewSlot& slot)
  {
    std::vector<std::string> out;
    for (int32_t i = 0; i < slot.recordCount; ++i) {
      const std::optional<RecordPosition> at = LocateRecord(slot, i);
      if (!at)
        break;
      out.emplace_back(at->record().text(), static_cast<size_t>(at->record().length()));
    }
    return out;
  }
};
