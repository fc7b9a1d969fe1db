#pragma once
// Saving a view's records to a file. Each record is written with the line end it had in the
// file, so an unchanged document gives its file back byte for byte; a record made by editing
// takes the line end most of the others have. The new file is written beside the old one and
// takes its place only once every byte is on the disk, so a failed or interrupted save leaves the
// old file as it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "document/view_slot.h"

class DocumentHost;

enum class SaveResult {
  Saved,
  NoStorage,    // "Can not acquire storage.": nothing to write from (a view of an empty file)
  OpenFailed,   // the new file could not be made beside the old one
  WriteFailed,  // a write, the flush to the disk or the replacing of the old file failed
};

struct SaveOutcome {
  SaveResult result = SaveResult::Saved;
  int rc = 0;  // the system's error number when the file could not be opened or written
  FileStamp stamp{};  // Saved: the file as written, for telling later whether another program changed it
};

// The line end a record made by editing gets: the one most of the file's records had when it was
// loaded, else the one most of its records have now, CR LF when none has one.
RecordEnd usualLineEnd(const ViewSlot& slot);

// Writes the records of `slot` to the file `fileName`, tab-expanded when `expandTabs` is set.
// A file that is there and may not be written is refused (OpenFailed, EACCES) rather than
// replaced, although its folder would let a new file take its place.
SaveOutcome writeRecords(const ViewSlot& slot, std::string_view fileName, bool expandTabs);

// Writes the records of the slot of ActiveView to `fileName` with the Tab option as it stands and
// shows what failed. True when the file was written. When `fileName` is the view's own file and
// another program changed it since it was loaded or last saved, the host is asked first
// (saveOverChangedQuestion); No writes nothing.
bool SaveFile(std::string_view fileName, DocumentHost& host);

// The question before saving over a file changed behind the program's back, for `fileName`.
std::string saveOverChangedQuestion(std::string_view fileName);
inline constexpr const char* SaveOverChangedTitle = "Save";

// The slot whose `diskStamp` stands for the file of slot `index`: an expand view's parent, which
// holds the document both show; the slot itself otherwise.
int documentSlotOf(int index);

// The Save File dialog's "Save": SaveFile, and once the file is written the view of ActiveView is
// no longer modified.
bool saveActiveView(std::string_view fileName, DocumentHost& host);

// Where a save has got to, for tests that interrupt or break it.
enum class SaveStep { Opened, ChunkWritten, Synced, Replaced };
using SaveStepHook = bool (*)(SaveStep step, void* context);
// Tests: `hook` is called at every step; returning false makes the step fail as a full disk
// would. Null removes it.
void setSaveStepHook(SaveStepHook hook, void* context);
