#pragma once
// The table of 16 view slots: one per open view, holding its document and its view state.

#include <cstdint>
#include <optional>
#include <string_view>

#include "document/file_stamp.h"
#include "document/record_index.h"
#include "document/structure_block.h"
#include "settings/text_encoding.h"
#include "settings/window_handle.h"

enum ViewFlag : uint8_t {
  ExpandView = 0x01,
  AreaMarked = 0x02,
  RecordsHidden = 0x04,
  PairCollapsed = 0x08,
  ButtonDown = 0x20,
  CommentsSuppressed = 0x40,
  Modified = 0x80,
};

enum ViewFlag2 : uint8_t {
  InsertMode = 0x01,
};

constexpr int ViewSlotCount = 16;

// Fields in the order the exit module sees them; record numbers count from 1, indexes from 0.
struct ViewSlot {
  WindowHandle client;      // 0 = slot free
  WindowHandle frame;       // its title is the file name
  int32_t reserved0;
  char* buffer;             // the file's bytes; owned unless ExpandView
  int32_t language;
  int64_t fileSize;
  int32_t topRecord;        // record number in the top line
  int32_t bottomRecord;     // last record number the paint loop handled
  int32_t firstColumn;      // columns scrolled out at the left
  int32_t recordCount;
  int32_t markRecord;       // cursor record number, start of the select area; -1 = none
  int32_t markEndRecord;
  int32_t markColumn;
  int32_t markEndColumn;
  int32_t cursorX;
  int32_t cursorY;
  int32_t reserved1;
  int32_t hiddenFrom;       // record indexes shown as one marker while RecordsHidden
  int32_t hiddenTo;
  int32_t collapsedFrom;    // the same while PairCollapsed
  int32_t collapsedTo;
  int32_t labelColumn;
  int32_t windowMenuId;     // 806-811; 0 = not listed
  int32_t labelRecord;      // record index of the last button 1 click
  int32_t bookmarks[10];    // record numbers; 0 = not set
  RecordBlock* firstBlock;
  StructureBlock* structureList;
  EditPoolBlock* editPool;
  uint8_t flags;
  uint8_t flags2;
  uint8_t reserved2[2];

  // Kept for this host only: the line end (RecordEnd) most of the file's records had when it was
  // loaded, which records made by editing are saved with; EndUsual when none had one.
  uint8_t loadedLineEnd;

  // Kept for this host only: the file's name exactly as it was given to opening, owned by the
  // slot (an expand view holds a copy of its parent's). File names here are bytes that need not
  // be text in the locale, so the frame title, which is display text, cannot give them back.
  char* nameBytes;
  int64_t nameLength;
  // The same file by its absolute path, taken when the name was given: the current folder may
  // change later (Allocate moves it), and a relative name would then lead elsewhere.
  char* pathBytes;
  int64_t pathLength;
  // Which per-record classes (record_classes.h) describe this view's records; 0 until a walk
  // first needs them. Zeroed with the rest of the slot when another document is loaded into it.
  mutable uint32_t recordClassStamp;
  // Kept for this host only: the file on disk as it was when loaded or last saved, so that saving
  // over a file another program has changed since asks first.
  FileStamp diskStamp;
  // Kept for this host only: the TextEncoding the view shows its bytes in (0, code page 437,
  // until loading finds the file is UTF-8). It changes how the bytes look, never the bytes.
  uint8_t encoding;

  bool inUse() const { return client != nullptr; }
  // The name of the file the view shows, byte for byte and never cut: what titles, prompts and
  // the Window menu show. Empty for a slot that has none.
  std::string_view fileName() const
  {
    return nameBytes != nullptr ? std::string_view(nameBytes, static_cast<size_t>(nameLength)) : std::string_view();
  }
  // The file's absolute path, for saving, compiling, includes and the look at the disk; the name
  // as given (fileName) is what titles and prompts show.
  std::string_view filePath() const
  {
    return pathBytes != nullptr ? std::string_view(pathBytes, static_cast<size_t>(pathLength)) : fileName();
  }
  // Replaces the name with a copy of `name`, its path taken from the current folder when it is
  // relative; false when no memory could be had (the name is then empty).
  bool setFileName(std::string_view name);
  // The same with the path given, as a second view of a document takes its first one's.
  bool setFileName(std::string_view name, std::string_view path);
  void freeFileName();
  TextEncoding textEncoding() const { return static_cast<TextEncoding>(encoding); }
  bool has(ViewFlag flag) const { return (flags & flag) != 0; }
  void set(ViewFlag flag, bool on) { flags = on ? (flags | flag) : (flags & ~flag); }
};

extern ViewSlot ViewSlots[ViewSlotCount];

// Empties `slot` for a new view: its name freed and every field cleared, then the top and the
// cursor at the first record and insert mode on, as every view starts.
void clearForNewView(ViewSlot& slot);

// Marks every slot free with its flags cleared, as at start. Frees nothing but the slots' names.
void resetViewSlots();

// Slot index of the view whose client window is `client`, or nothing.
std::optional<int> slotOfClient(WindowHandle client);
std::optional<int> firstFreeSlot();

// Record lookup within a slot's index.
inline std::optional<RecordPosition> LocateRecord(const ViewSlot& slot, int64_t recordIndex)
{
  return LocateRecord(slot.firstBlock, recordIndex);
}

// Calls `visit(block, entry, here)` for each run of the `count` index entries from index `first`
// on, block by block (a visit may close up its block: the walk goes on at the next one); returns
// how many of them the index did not have.
template <typename Visit> int32_t forEachEntryRun(const ViewSlot& slot, int64_t first, int32_t count, Visit visit)
{
  std::optional<RecordPosition> at = LocateRecord(slot, first);
  RecordBlock* block = at ? at->block : nullptr;
  int32_t entry = at ? at->entry : 0;
  int32_t left = count;
  while (left > 0 && block != nullptr) {
    if (entry >= block->count) {
      block = block->next;
      entry = 0;
      continue;
    }
    const int32_t here = left < block->count - entry ? left : block->count - entry;
    visit(block, entry, here);
    left -= here;
    block = block->next;
    entry = 0;
  }
  return left;
}

// Frees the slot's structure list; every change of records calls it.
void DiscardStructureList(ViewSlot& slot);

// Whether slot `other` is `slot` itself, or is in use and shows the same document: an expand view
// reads and changes its parent's record index, so both are views of one document.
bool sameDocument(const ViewSlot& slot, const ViewSlot& other);

// Modified belongs to the document, not to one of its views: an edit through any view marks it,
// a save through any clears it. Sets or clears the flag on every view of the document `slot`
// shows, so that each view's flags (which the exit module also sees) tell the same.
void setDocumentModified(ViewSlot& slot, bool on);
