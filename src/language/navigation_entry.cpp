#include "language/navigation_entry.h"

// Entry points only: each does nothing (and finds nothing) until its navigation is built.

void expandLabel(WindowHandle) {}
bool openIncludeFile(int, int) { return false; }
bool locateNext(int) { return false; }
void clearColumnOne() {}
void recordStructure(int) {}
void showStructure(int) {}
void openXrefDialog(int) {}
