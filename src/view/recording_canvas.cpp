/*
 * Appends each drawing call to `calls` in the order it arrives, and answers queries by walking
 * that list. The RGB variants go through the plain ones and then mark the entry just added.
 * Queries return copies, so a result stays valid while more calls are recorded.
 */
#include "view/recording_canvas.h"

void RecordingCanvas::drawText(int x, int y, const char* text, int length, int colour, int background,
                               FontVariant font)
{
  CanvasCall call;
  call.kind = CanvasCall::Text;
  call.x = x;
  call.y = y;
  call.colour = colour;
  call.background = background;
  call.font = font;
  // A negative length is recorded as an empty text; cast to size_t it would become a huge count.
  call.text.assign(text, static_cast<size_t>(length > 0 ? length : 0));
  calls.push_back(std::move(call));
}

void RecordingCanvas::fillRect(int left, int bottom, int right, int top, int colour)
{
  CanvasCall call;
  call.kind = CanvasCall::Fill;
  call.x = left;
  call.y = bottom;
  call.right = right;
  call.top = top;
  call.colour = colour;
  calls.push_back(std::move(call));
}

void RecordingCanvas::drawVerticalLine(int x, int bottom, int top, int colour)
{
  CanvasCall call;
  call.kind = CanvasCall::VerticalLine;
  call.x = x;
  call.y = bottom;
  call.top = top;
  call.colour = colour;
  calls.push_back(std::move(call));
}

void RecordingCanvas::drawCaret(int x, int y, int width, int height)
{
  CanvasCall call;
  call.kind = CanvasCall::Caret;
  call.x = x;
  call.y = y;
  call.right = width;
  call.top = height;
  calls.push_back(std::move(call));
}

void RecordingCanvas::drawTextRgb(int x, int y, const char* text, int length, uint32_t colour, uint32_t background)
{
  drawText(x, y, text, length, static_cast<int>(colour), static_cast<int>(background), FontVariant::Normal);
  // drawText has just appended its entry, so the last one is this call.
  calls.back().rgb = true;
}

void RecordingCanvas::fillRectRgb(int left, int bottom, int right, int top, uint32_t colour)
{
  fillRect(left, bottom, right, top, static_cast<int>(colour));
  calls.back().rgb = true;
}

std::vector<CanvasCall> RecordingCanvas::textOn(int y) const
{
  std::vector<CanvasCall> found;
  for (const CanvasCall& call : calls)
    if (call.kind == CanvasCall::Text && call.y == y)
      found.push_back(call);
  return found;
}

std::string RecordingCanvas::lineText(int y) const
{
  // Runs are joined in draw order, whatever their x, so text drawn twice at one place appears
  // twice.
  std::string text;
  for (const CanvasCall& call : textOn(y))
    text += call.text;
  return text;
}

std::vector<CanvasCall> RecordingCanvas::ofKind(CanvasCall::Kind kind) const
{
  std::vector<CanvasCall> found;
  for (const CanvasCall& call : calls)
    if (call.kind == kind)
      found.push_back(call);
  return found;
}
