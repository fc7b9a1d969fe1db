#pragma once
// How the records of a view map to the rows of its window. Hidden records, a collapsed pair and
// runs of suppressed comment records each take one marker row; painting, the cursor placement,
// hit testing and the scrolling logic all walk the records through DisplayRowWalker, so they
// always agree on which record stands on which row.

#include <cstdint>
#include <optional>

#include "document/view_slot.h"
#include "view/comment_classes.h"
#include "view/record_stepper.h"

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

// Walks a view's records from a record index downwards, one window row at a time. A record's
// comment state is the one the file's records carry down to it, wherever the walk starts, so a
// record inside a comment begun above the window looks the same wherever the window stands.
// The records folded into a marker are stepped over in one step (a hidden range, a collapsed
// pair) or through the document's comment classes (a run of comment records): a row costs the
// same however many records it stands for.
class DisplayRowWalker {
public:
  DisplayRowWalker(const ViewSlot& slot, bool expandTabs, int32_t startIndex);
  // Starts at the view's top record with the Tab option of the user settings.
  explicit DisplayRowWalker(const ViewSlot& slot);

  // The next row; false once the records are used up.
  bool next(DisplayRow& row);
  // Index of the record the walk looks at next; after the last row it is the index past it.
  // Right after a marker row it is the record after the marker's first one: the rest of what the
  // marker stands for is stepped over by the next call.
  int32_t recordIndex() const { return m_index; }

private:
  // The first record after `index` at which a hidden range or a collapsed pair begins, or the
  // record count: a run of comment records stops there.
  int32_t nextFoldStart(int32_t index) const;

  const ViewSlot& m_slot;
  bool m_expandTabs;
  int32_t m_index;
  CommentClasses m_classes;
  RecordStepper m_records;
  bool m_selectedShown = false;
  bool m_pairedShown = false;
  bool m_inCommentRun = false;
  char m_area[TabAreaSize];
};

// The record's characters as painting sees them: tab-expanded into `area` (TabAreaSize
// characters) when `expandTabs`, tab stops counted in the characters `encoding` shows.
RecordText paintedText(const SourceRecord& record, char* area, bool expandTabs,
                       TextEncoding encoding = TextEncoding::Cp437);

// The record's full text as painting sees it: tab-expanded into `area` (TabAreaSize characters)
// when `expandTabs`, else the record's own characters. Nothing when there is no such record.
std::optional<RecordText> fullRecordText(const ViewSlot& slot, int64_t recordIndex, char* area, bool expandTabs);

// The part of a full text that starts `firstColumn` characters in; a length of 0 or less means
// nothing of it is visible.
RecordText displayedPart(RecordText full, int firstColumn);

// The part of a full text that shows right of the `firstColumn` columns scrolled out: its bytes
// and the byte of the full text it starts at. Columns are characters in the view's encoding; a
// wide character cut by the left edge is not shown. A length of 0 or less: nothing is visible.
struct ShownPart {
  RecordText text;
  int firstByte = 0;
};
ShownPart shownPart(RecordText full, int firstColumn, TextEncoding encoding);

// A record is a comment record when its comment starts at its first non-blank column or at
// column 1; so empty and all-blank records are comment records too.
bool isCommentRecord(RecordText full, int firstCommentColumn);

// No window has more rows than this; `displayLine` looks no further by default.
constexpr int DisplayLineRowLimit = 4096;

// Display line of record `recordNumber` (from 1): the record number less one for every record
// between the top record and it that takes no row of its own. The window row is
// displayLine - topRecord + 1. A record above the top record gives its own number. Only the
// first `maxRows` rows are walked: a record further down gives a line below them (at least
// topRecord + maxRows), not its exact one.
int displayLine(const ViewSlot& slot, int32_t recordNumber, int maxRows = DisplayLineRowLimit);

// Window row (from 1) of record `recordNumber`, when it lies within the first `maxRows` rows.
std::optional<int> windowRowOfRecord(const ViewSlot& slot, int32_t recordNumber, int maxRows);
