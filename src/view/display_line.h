#pragma once
// How the records of a view map to the rows of its window. Hidden records, a collapsed pair and
// runs of suppressed comment records each take one marker row; painting, the cursor placement,
// hit testing and the scrolling logic all walk the records through DisplayRowWalker, so they
// always agree on which record stands on which row.

#include <cstdint>
#include <optional>

#include "document/view_slot.h"

// An expanded record shows at most this many characters.
constexpr int TabAreaSize = 255;

// A counted piece of record text; never terminated.
struct RecordText {
  const char* text = nullptr;
  int32_t length = 0;
};

enum class DisplayRowKind : uint8_t {
  Record,          // a record of its own
  Missing,         // the record index lies beyond the record chain: the row stays undrawn
  SelectedMarker,  // "## Selected records suppressed !" in place of the hidden records
  PairedMarker,    // "## Paired records not displayed !" in place of the collapsed pair
  CommentMarker,   // "## Comment records suppressed !" in place of a run of comment records
};

struct DisplayRow {
  DisplayRowKind kind = DisplayRowKind::Missing;
  int32_t recordIndex = 0;  // from 0: the record on the row, or the first one a marker stands for
  // For Record rows: the full text as painted (tab-expanded when the Tab option is on; valid until
  // the walker moves on) and the comment span `commentSpan` gave for it.
  RecordText full;
  int firstCommentColumn = 0;
  int lastCommentColumn = 0;
};

// Walks a view's records from a record index downwards, one window row at a time. Comment state
// starts clear: a comment open in a record above the start is not carried in.
class DisplayRowWalker {
public:
  DisplayRowWalker(const ViewSlot& slot, bool expandTabs, int32_t startIndex);
  // Starts at the view's top record with the Tab option of the user settings.
  explicit DisplayRowWalker(const ViewSlot& slot);

  // The next row; false once the records are used up.
  bool next(DisplayRow& row);
  // Index of the record the walk looks at next; after the last row it is the index past it.
  int32_t recordIndex() const { return m_index; }

private:
  const ViewSlot& m_slot;
  bool m_expandTabs;
  int32_t m_index;
  std::optional<RecordPosition> m_position;  // of record m_index while it stays valid
  bool m_selectedShown = false;
  bool m_pairedShown = false;
  bool m_inCommentRun = false;
  bool m_openComment = false;
  char m_area[TabAreaSize];
};

// The record's full text as painting sees it: tab-expanded into `area` (TabAreaSize characters)
// when `expandTabs`, else the record's own characters. Nothing when there is no such record.
std::optional<RecordText> fullRecordText(const ViewSlot& slot, int64_t recordIndex, char* area, bool expandTabs);

// The part of a full text that starts `firstColumn` characters in; a length of 0 or less means
// nothing of it is visible.
RecordText displayedPart(RecordText full, int firstColumn);

// A record is a comment record when its comment starts at its first non-blank column or at
// column 1; so empty and all-blank records are comment records too.
bool isCommentRecord(RecordText full, int firstCommentColumn);

// Display line of record `recordNumber` (from 1): the record number less one for every record
// between the top record and it that takes no row of its own. The window row is
// displayLine - topRecord + 1. A record above the top record gives its own number.
int displayLine(const ViewSlot& slot, int32_t recordNumber);

// Window row (from 1) of record `recordNumber`, when it lies within the first `maxRows` rows.
std::optional<int> windowRowOfRecord(const ViewSlot& slot, int32_t recordNumber, int maxRows);
