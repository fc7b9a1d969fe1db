#include "language/isolated_label.h"

#include <cstring>

#include "language/text_operations.h"

IsolatedLabelRecord IsolatedLabel;

const char LabelSeparators[LabelSeparatorCount + 1] = "+-*/'\"?()[] .,;:=><!{}";

void resetIsolatedLabel()
{
  IsolatedLabel = IsolatedLabelRecord{};
}

bool isolateLabel(const char* text, int length, int column)
{
  if (column < 1 || column > length)
    return false;
  int start = column;
  int end = 0;
  tokenBounds(start, end, text, length, LabelSeparators, LabelSeparatorCount);
  const int labelLength = end - start + 1;
  if (labelLength >= 1 && labelLength <= IsolatedLabelSize) {
    std::memcpy(IsolatedLabel.text, text + (start - 1), static_cast<size_t>(labelLength));
  } else {
    // Keeps the clicked character and the unusable length, so no search takes it for a label.
    IsolatedLabel.text[0] = text[column - 1];
  }
  IsolatedLabel.length = labelLength;
  // A brace is a separator, but clicking one isolates it, so that its partner can be found.
  if (IsolatedLabel.text[0] == '{')
    IsolatedLabel.length = 1;
  return true;
}
