#pragma once
// What the paint benchmarks measure against: the least any view must do to show its window.

#include <cstdint>

class QImage;
struct ViewSlot;

// Painting needs fonts: makes the process's GUI application (offscreen unless the caller chose
// a platform) when there is none yet.
void ensureGuiApplication();

// Draws `rows` records from the slot's top record as plain text, one call a line; from window row
// `firstRow` (from 0) on, filling only the bands of the rows it draws, when a repaint asks for
// no more than those rows.
int64_t plainTextPaint(const ViewSlot& slot, QImage& image, int rows, int firstRow = 0);
