#pragma once
// The label the user last isolated by clicking a word in any view.

#include <cstdint>

constexpr int IsolatedLabelSize = 32;

struct IsolatedLabelRecord {
  char text[IsolatedLabelSize] = {};  // not terminated
  int32_t length = 0;                 // 0 or less: no usable label

  bool usable() const { return length >= 1 && length <= IsolatedLabelSize; }
};

extern IsolatedLabelRecord IsolatedLabel;

void resetIsolatedLabel();

// The 22 label separators in their order: + - * / ' " ? ( ) [ ] blank . , ; : = > < ! { }
constexpr int LabelSeparatorCount = 22;
extern const char LabelSeparators[LabelSeparatorCount + 1];

// Isolates the label at `column` (from 1) of the record. A column outside the text leaves the
// label unchanged and returns false; otherwise the label is set (usable or not) and the caller
// stores the column in its view slot.
bool isolateLabel(const char* text, int length, int column);
