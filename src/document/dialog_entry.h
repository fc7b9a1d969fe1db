#pragma once
// Entry points of the document dialogs that a view's keys and clicks open. They do nothing yet:
// the Edit Line and saving dialogs fill them in.

// Ctrl+e and Ctrl+click: the Edit Line dialog on the view's cursor record, owner the view.
void openEditLineDialog(int slotIndex);
// Ctrl+Shift+s: the Save File dialog, owner the main client.
void openSaveFileDialog(int slotIndex);
