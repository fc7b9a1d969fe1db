#pragma once
// Entry point of the Compile dialog that Ctrl+Shift+c opens. It does nothing yet: the compile
// tool fills it in.

void openCompileDialog(int slotIndex);
