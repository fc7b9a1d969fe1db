#pragma once
// Scrolling a source view: the two scroll bars, the one-line scrolls and the cursor strip.

#include "document/view_slot.h"

class ViewHost;

// Commands of the vertical scroll bar.
enum class LineScroll { LineUp, LineDown, PageUp, PageDown, SliderPosition, Other };
// Commands of the horizontal scroll bar.
enum class ColumnScroll { LineLeft, LineRight, PageLeft, PageRight, SliderPosition, Other };

// The horizontal scroll bar covers columns 0 to 255; `firstColumn` may go one further.
constexpr int LastScrollColumn = 255;
constexpr int MaxFirstColumn = 256;

// Full rows of the window.
int windowRows(const ViewHost& host);

// `sliderPosition` is only read for SliderPosition.
void verticalScroll(ViewSlot& slot, LineScroll command, int sliderPosition, ViewHost& host);
void horizontalScroll(ViewSlot& slot, ColumnScroll command, int sliderPosition, ViewHost& host);

// One line up or down; a marker line of hidden or collapsed records is passed over in one step.
void scrollLineUp(ViewSlot& slot, ViewHost& host);
void scrollLineDown(ViewSlot& slot, ViewHost& host);

// A top moved down onto or past the last record goes back to the last record but one; true when
// that happened. Nothing scrolls then, but a top that differs from `before` (after End, or over a
// marker near the end) is repainted so the picture matches the state.
bool clampTopAtEnd(ViewSlot& slot, int before, ViewHost& host);

// Moves the text right of the margin sideways by `columns` columns (to the right when positive).
void scrollColumns(int columns, ViewHost& host);

// True while the cursor's record is on screen.
bool cursorVisible(const ViewSlot& slot);

void setHorizontalBar(const ViewSlot& slot, ViewHost& host);

// The top record after Page Down and Page Up in a window of `rows` rows: the last row shown
// becomes the first, or the first the last, a marker row counting as one row however many
// records it stands for; within the limits of the other scrolls.
int pageDownTop(const ViewSlot& slot, int rows);
int pageUpTop(const ViewSlot& slot, int rows);

// `topRecord` clamped to 1 .. recordCount - 1 (1 for a file of one record).
int clampTopRecord(const ViewSlot& slot, int64_t topRecord);
