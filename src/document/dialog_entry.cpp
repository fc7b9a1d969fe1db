#include "document/dialog_entry.h"

// Entry points only: each does nothing until its dialog is built.

void openEditLineDialog(int) {}
void openSaveFileDialog(int) {}
