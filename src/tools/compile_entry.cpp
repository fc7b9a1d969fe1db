#include "tools/compile_entry.h"

// Entry point only: does nothing until the Compile dialog is built.

void openCompileDialog(int) {}
