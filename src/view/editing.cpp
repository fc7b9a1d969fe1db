#include "view/editing.h"

// Entry points only: each does nothing until typing, delete and the clipboard are built.

void typeCharacter(ViewSlot&, uint8_t, ViewHost&) {}
void splitRecord(ViewSlot&, ViewHost&) {}
void deleteAtCursor(ViewSlot&, ViewHost&) {}
void cutToClipboard(ViewSlot&, ViewHost&) {}
void copyToClipboard(ViewSlot&, ViewHost&) {}
void pasteFromClipboard(ViewSlot&, ViewHost&) {}
void backout(ViewSlot&, ViewHost&) {}
