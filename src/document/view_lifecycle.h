#pragma once
// Opening a file into a new view, the Window-menu list of views, and what closing a view frees.

#include <optional>
#include <string>

class DocumentHost;

// Reads the file whole, indexes its records and opens its view in the first free slot at the
// cascade position; returns the slot, or nothing after telling the user why not.
std::optional<int> OpenFileView(const std::string& fileName, int language, DocumentHost& host);

void ListInWindowMenu(int slotIndex, const std::string& title, DocumentHost& host);
void UnlistFromWindowMenu(int slotIndex, DocumentHost& host);

// Before the document of slot `slotIndex` is let go (its last view closes, the program ends): when
// it is modified, the "has been modified !" prompt with SAVE. False when the user cancelled, or
// chose SAVE and the save failed; otherwise no view of the document is modified any more (saved,
// or its changes given up).
bool settleModified(int slotIndex, DocumentHost& host);

// The close of a view: asks first when it is modified (false: the user cancelled, the view stays
// open), closes the expand views that share its buffer, then frees everything and destroys the frame.
bool ReleaseView(int slotIndex, DocumentHost& host);

// What the destruction of a view's frame frees, whoever destroyed it; marks the slot free.
void viewFrameDestroyed(int slotIndex, DocumentHost& host);
