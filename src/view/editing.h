#pragma once
// Entry points of the editing keys of a view: typing, splitting, delete, clipboard and backout.
// Each changes records through record_edits.h and repaints what it changed.

#include <cstdint>
#include <string_view>

#include "document/view_slot.h"

class ViewHost;

// A character (or, for Space, a blank) typed at the cursor, inserted or overwriting.
void typeCharacter(ViewSlot& slot, uint8_t character, ViewHost& host);
// The same for one character of one or more bytes in the view's encoding.
void typeCharacterBytes(ViewSlot& slot, std::string_view bytes, ViewHost& host);
// Enter of the main keyboard: the cursor record split at the cursor.
void splitRecord(ViewSlot& slot, ViewHost& host);
// Delete: the character at the cursor, or the marked select area.
void deleteAtCursor(ViewSlot& slot, ViewHost& host);
// Shift+Delete: the select area cut to the clipboard.
void cutToClipboard(ViewSlot& slot, ViewHost& host);
// Ctrl+Insert: the select area copied to the clipboard.
void copyToClipboard(ViewSlot& slot, ViewHost& host);
// Shift+Insert: the clipboard's text pasted at the cursor.
void pasteFromClipboard(ViewSlot& slot, ViewHost& host);
// Ctrl+b: the last deletion put back.
void backout(ViewSlot& slot, ViewHost& host);
