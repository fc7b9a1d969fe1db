#pragma once
// The undo history of a document: every change of its records, kept as the records it took out
// (their index entries) and the number it put in, so that a step costs what it changed and not
// a copy of the document. All views of a document (an expand view too) share one history.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "document/view_slot.h"

// Where a view stood before a step (undo goes back there) or after it (redo goes there).
struct UndoPlace {
  int32_t topRecord = 1;
  int32_t firstColumn = 0;
  int32_t markRecord = -1;
  int32_t markColumn = 1;
};

// The records a step changes as the document stands now, by index: from `first` to `last`
// (last < first when it only takes records out, at `first`).
struct UndoSpan {
  int32_t first = 0;
  int32_t last = -1;
};

// To be called by every routine that changes records, before it changes them: the records from
// index `first` on, `removed` of them, are about to be replaced by `inserted` records. The
// entries of those records are kept (their text copied when it lies in an edit-pool line,
// which later edits rewrite in place). Never fails the edit: when no memory can be had for the
// history, the history is given up and editing goes on.
void noteRecordsReplacing(const ViewSlot& slot, int32_t first, int32_t removed, int32_t inserted) noexcept;

enum class EditKind {
  Other,   // one step of its own
  Typing,  // goes on with the step of the characters typed just before at the same place
};

// Makes one step of every change of records made while it lives (the outermost one counts): a
// key or a command that changes several records is undone at once. Changes made with none
// open are a step each.
class UndoScope {
public:
  explicit UndoScope(ViewSlot& slot, EditKind kind = EditKind::Other);
  ~UndoScope();
  UndoScope(const UndoScope&) = delete;
  UndoScope& operator=(const UndoScope&) = delete;

private:
  ViewSlot& m_slot;
  bool m_outermost;
};

bool canUndo(const ViewSlot& slot);
bool canRedo(const ViewSlot& slot);
// How many steps of the document's history are in force: as many undos reach its start.
size_t undoStepsDone(const ViewSlot& slot);
// What the next undo (or redo) would change; nothing when there is none.
std::optional<UndoSpan> undoSpan(const ViewSlot& slot, bool redo);

// Takes the last step back (or does the next one again) in the document `slot` shows, reporting
// the change through recordsChanged, and sets Modified as the document now stands against its
// last save (a document found unmodified is taken to be what its file holds). Returns where the view is to stand, or nothing when there was no step. Throws
// std::bad_alloc with the document as it was when memory runs out.
std::optional<UndoPlace> undoChange(ViewSlot& slot);
std::optional<UndoPlace> redoChange(ViewSlot& slot);

// The document `slot` shows is being freed: its history goes with it (its records may point into
// text the history holds, so this comes no earlier than freeing the records).
void forgetUndoHistory(const ViewSlot& slot);

// Drops every history (tests; the end of the program).
void releaseUndoHistories();
