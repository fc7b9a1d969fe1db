#pragma once
// Whether the files of the open documents are still as the views read or last saved them, told
// once for each change: an unmodified document may be loaded again, a modified one is warned
// that saving will ask, and a removed file is told.

#include <string>
#include <string_view>

class DocumentHost;

enum class DiskChange { None, Changed, Removed };

// What has become of the file of slot `slotIndex`'s document since it was read or last saved, when
// that has not been told yet; None as well for a change already told, a view that is no
// document's own (an expand view) and a document that has no file yet. Marks the change told.
DiskChange newDiskChange(int slotIndex);

// Looks at every document's file and tells the user of each new change: an unmodified document
// is offered to be loaded again (Yes loads it, keeping each view's top record where that record
// still is), a modified one is told that saving will ask, a removed file is told once.
void checkDiskFiles(DocumentHost& host);

// Loads the file of slot `slotIndex`'s document again into the document, for every view of it;
// false, with the document as it was, when the file cannot be read.
bool reloadDocument(int slotIndex);

std::string changedOnDiskQuestion(std::string_view fileName);
std::string changedUnderEditsNotice(std::string_view fileName);
std::string removedFromDiskNotice(std::string_view fileName);
inline constexpr const char* DiskCheckTitle = "Tavix";

// Forgets what has been told (tests).
void resetDiskChecks();
