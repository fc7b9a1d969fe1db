#pragma once
// The mouse of a source view: button 1 places the cursor, isolates a label and drags the select
// area (auto-scrolling outside the text); the double click opens, collapses or expands; button 2
// locates the label; dropped files open in new views.

#include <string>
#include <vector>

#include "document/view_slot.h"

class ViewHost;

// Coordinates are the view's own (origin bottom left, y up).
void button1Down(ViewSlot& slot, int x, int y, bool ctrl, ViewHost& host);

// What a mouse move asks of the widget next.
enum class DragState {
  Idle,        // nothing more to do
  AutoScroll,  // the pointer left the text above or below: step with autoScrollStep
};
DragState mouseMove(ViewSlot& slot, int x, int y, ViewHost& host);

// One line of auto-scroll towards the pointer at height `y`; false when the scroll has reached
// the first or last record or the pointer is back over the text (the widget stops its timer).
bool autoScrollStep(ViewSlot& slot, int y, ViewHost& host);

void button1Up(ViewSlot& slot, int x, int y, ViewHost& host);
// What a double click did: the first of these steps that applies ends the handling.
enum class DoubleClickAction { Nothing, Include, Restore, Collapse, Expand };
DoubleClickAction doubleClick(ViewSlot& slot, ViewHost& host);
void button2Click(ViewSlot& slot, bool ctrl, ViewHost& host);

// Opens every dropped file in its own view, in order, under the name as given; the language comes
// from the upper-cased file type, as for every way of opening.
void dropFiles(const std::vector<std::string>& fileNames, ViewHost& host);

// True when `y` lies above or below the text, where a drag auto-scrolls.
bool outsideText(int y, int windowHeight, int lineHeight);
