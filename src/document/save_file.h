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
  NoStorage,     // "Can not acquire storage.": no memory for the output buffer
  OpenFailed,    // the new file could not be made beside the old one
  FolderClosed,  // the file may be written but its folder takes no new file: only in place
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

// Whether `record`, cut from a long line, goes on in `next` (null at the end): true unless `next`
// is no longer its continuation, both still lying in the file's bytes but not one after the other
// (the rest of the line was deleted). Only a record cut at the record length (EndCut) is asked.
bool joinsNext(const SourceRecord& record, const SourceRecord* next, const ViewSlot& slot);

// How the bytes reach the file: a new file beside it that then takes its name, or over the file's
// own bytes, which a failure part way leaves damaged.
enum class SaveWay { Beside, InPlace };

// Writes the records of `slot` to the file `fileName`, tab-expanded when `expandTabs` is set.
// A file that is there and may not be written is refused (OpenFailed, EACCES) rather than
// replaced, although its folder would let a new file take its place. A symbolic link is kept:
// the file it names is written, made anew when it was deleted.
SaveOutcome writeRecords(const ViewSlot& slot, std::string_view fileName, bool expandTabs,
                         SaveWay way = SaveWay::Beside);

// Writes the records of the slot of ActiveView to `fileName` with the Tab option as it stands and
// shows what failed. True when the file was written. When `fileName` is the view's own file and
// another program changed it since it was loaded or last saved, the host is asked first
// (saveOverChangedQuestion, or savedFromAnotherViewQuestion when this program wrote it from
// another view); No writes nothing. A file whose folder takes no new file is written in place
// once the host said Yes to writeInPlaceQuestion.
bool SaveFile(std::string_view fileName, DocumentHost& host);
// The same for the view of slot `slotIndex`, whichever view is active; false when it is not in use.
bool SaveFile(int slotIndex, std::string_view fileName, DocumentHost& host);

// The question before saving over a file changed behind the program's back, for `fileName`.
std::string saveOverChangedQuestion(std::string_view fileName);
// The same when the change came from this program, through another view of the file.
std::string savedFromAnotherViewQuestion(std::string_view fileName);
// The question before writing a file over itself, since its folder takes no new file.
std::string writeInPlaceQuestion(std::string_view fileName);
inline constexpr const char* SaveOverChangedTitle = "Save";

// The slot whose `diskStamp` stands for the file of slot `index`: an expand view's parent, which
// holds the document both show; the slot itself otherwise.
int documentSlotOf(int index);

// SaveFile of ActiveView, and once the file is written its document is no longer modified.
bool saveActiveView(std::string_view fileName, DocumentHost& host);
// The Save File dialog's "Save": SaveFile of slot `slotIndex`, and once the file is written no
// view of its document is modified.
bool saveView(int slotIndex, std::string_view fileName, DocumentHost& host);

// Where a save has got to, for tests that interrupt or break it.
enum class SaveStep { Opened, ChunkWritten, Synced, Replaced };
using SaveStepHook = bool (*)(SaveStep step, void* context);
// Tests: `hook` is called at every step; returning false makes the step fail as a full disk
// would. Null removes it.
void setSaveStepHook(SaveStepHook hook, void* context);
