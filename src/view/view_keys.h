#pragma once
// The keyboard of a source view: the virtual-key table, the character table and the named
// operations they run. The widget maps its key events onto these; tests call them directly.

#include <cstdint>

#include "document/view_slot.h"

class ViewHost;

enum class ViewKey {
  F5, F7, F8, F9, F11, F12, PageUp, PageDown, Home, End, Up, Down, Left, Right, Tab, BackTab,
  PadEnter, Enter, Space, Insert, Delete, Other,
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// A key that carries a virtual key: only the virtual-key table applies.
void virtualKey(ViewSlot& slot, ViewKey key, KeyModifiers modifiers, ViewHost& host);
// A character (record byte) without a virtual key: the character table.
void characterKey(ViewSlot& slot, uint8_t character, KeyModifiers modifiers, ViewHost& host);

// The operations behind the keys.
void halfPageUp(ViewSlot& slot, ViewHost& host);    // F7
void halfPageDown(ViewSlot& slot, ViewHost& host);  // F8
void showFirstRecord(ViewSlot& slot, ViewHost& host);  // Home
void showLastRecord(ViewSlot& slot, ViewHost& host);   // End: the last record alone on the first line
void cursorUp(ViewSlot& slot, ViewHost& host);
void cursorDown(ViewSlot& slot, ViewHost& host);
void cursorLeft(ViewSlot& slot, ViewHost& host);
void cursorRight(ViewSlot& slot, ViewHost& host);
// Shift+arrows: the select area's end moves and the area is marked; the cursor stays.
void extendUp(ViewSlot& slot, ViewHost& host);
void extendDown(ViewSlot& slot, ViewHost& host);
void extendLeft(ViewSlot& slot, ViewHost& host);
void extendRight(ViewSlot& slot, ViewHost& host);
void tabForward(ViewSlot& slot, ViewHost& host);  // stops at columns 8, 16, 24 ...
void backTab(ViewSlot& slot, ViewHost& host);     // the first column shown
void refreshView(ViewSlot& slot, ViewHost& host); // keypad Enter
void insertKey(ViewSlot& slot, KeyModifiers modifiers, ViewHost& host);
void setBookmark(ViewSlot& slot, int digit);
void jumpToBookmark(ViewSlot& slot, int digit, ViewHost& host);
void structureKey(ViewSlot& slot, ViewHost& host);     // Ctrl+s
void commentToggleKey(ViewSlot& slot, ViewHost& host); // Ctrl+c
void compileKey(ViewSlot& slot, ViewHost& host);       // Ctrl+Shift+c

// Index of a slot in ViewSlots.
int slotIndexOf(const ViewSlot& slot);
