#pragma once
// A record that a modeless dialog will act on later, followed through the changes of its
// document's records: when records above it come or go it keeps standing for the same record,
// and once that record is deleted it stands for none.

#include <cstdint>
#include <optional>

#include "document/view_slot.h"

class WatchedRecord {
public:
  // Record index `recordIndex` of the document that `slot` shows.
  WatchedRecord(const ViewSlot& slot, int32_t recordIndex);
  ~WatchedRecord();
  WatchedRecord(const WatchedRecord&) = delete;
  WatchedRecord& operator=(const WatchedRecord&) = delete;

  // Its record index now; nothing once it was deleted.
  std::optional<int32_t> index() const { return m_index; }

  // In the document that `slot` shows, `removedCount` records from index `firstIndex` on were
  // replaced by `insertedCount`: moves or drops every watched record of that document. A record
  // replaced by new text (typing in it, splitting it, Edit Line) is still there: it becomes the
  // first of the records that replaced it.
  static void followChange(const ViewSlot& slot, int32_t firstIndex, int32_t removedCount, int32_t insertedCount);

private:
  void follow(int32_t firstIndex, int32_t removedCount, int32_t insertedCount);

  // What tells the document: the record index and the file buffer its views share.
  const RecordBlock* m_firstBlock;
  const char* m_buffer;
  std::optional<int32_t> m_index;
};
