#pragma once
// A canvas that keeps every call, for tests and benchmarks that check what a paint drew.

#include <string>
#include <vector>

#include "view/canvas.h"

struct CanvasCall {
  enum Kind { Text, Fill, VerticalLine, Caret } kind = Text;
  int x = 0;        // Text, VerticalLine, Caret: x; Fill: left
  int y = 0;        // Text, Caret: baseline; Fill, VerticalLine: bottom
  int right = 0;    // Fill: right edge; Caret: width
  int top = 0;      // Fill, VerticalLine: top edge; Caret: height
  int colour = 0;
  int background = 0;
  FontVariant font = FontVariant::Normal;
  std::string text;
  bool rgb = false;  // colour and background are 0xRRGGBB, not colour-table indexes
};

class RecordingCanvas : public Canvas {
public:
  void drawText(int x, int y, const char* text, int length, int colour, int background,
                FontVariant font) override;
  void fillRect(int left, int bottom, int right, int top, int colour) override;
  void drawVerticalLine(int x, int bottom, int top, int colour) override;
  void drawCaret(int x, int y, int width, int height) override;
  void drawTextRgb(int x, int y, const char* text, int length, uint32_t colour, uint32_t background) override;
  void fillRectRgb(int left, int bottom, int right, int top, uint32_t colour) override;

  std::vector<CanvasCall> calls;

  // The text calls on baseline y, in order.
  std::vector<CanvasCall> textOn(int y) const;
  // Every text drawn on baseline y joined, as it reads on the screen.
  std::string lineText(int y) const;
  // The calls of one kind.
  std::vector<CanvasCall> ofKind(CanvasCall::Kind kind) const;
};
