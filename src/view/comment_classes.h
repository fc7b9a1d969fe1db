#pragma once
// Which records of a view are comment records and whether a comment is open where each record
// begins, as painting judges them (the record's text as painted, `commentSpan` carried on from
// the first record of the file). Worked out once per document through its RecordClasses and only
// as far as a walk needs, so that a walk can start anywhere with the right comment state and step
// over a run of comment records without reading them.

#include <array>
#include <cstdint>

#include "document/record_classes.h"
#include "document/view_slot.h"

class CommentClasses {
public:
  CommentClasses(const ViewSlot& slot, bool expandTabs);

  // For a record index from 0 below the record count.
  bool isCommentRecord(int32_t index);
  // The comment state `commentSpan` takes for the record: a comment begun above is still open.
  bool openBefore(int32_t index);
  // The comment state the record hands on to the next one: a comment still open at its end.
  bool openAfter(int32_t index);
  // The first index in [from, limit) that is not a comment record; `limit` when there is none.
  int32_t endOfCommentRun(int32_t from, int32_t limit);
  // The first index of the run of comment records that ends at `last`, not below `floor`;
  // `last` + 1 when `last` is no comment record.
  int32_t startOfCommentRun(int32_t last, int32_t floor);

private:
  // Makes the entries of [0, end) valid.
  void extendTo(int32_t end);
  // From `from`, the first entry that may not be reused as it stands; `limit` when there is none
  // before it.
  int32_t nextBreak(int32_t from, int32_t limit) const;

  const ViewSlot& m_slot;
  bool m_expandTabs;
  RecordClasses& m_store;
};
