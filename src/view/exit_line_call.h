#pragma once
// Hands a record line to the exit module before the view draws it: the arguments in the exit's
// own layout, and a drawing interface over the paint's canvas, since the exit gets no painter.
// Made only by paints that find a module loaded, so painting without one costs nothing.

#include <cstdint>

#include "settings/user_settings.h"
#include "document/view_slot.h"
#include "tavix/exit_module.h"
#include "view/canvas.h"
#include "view/display_line.h"
#include "view/view_metrics.h"

class ExitLineCall {
public:
  ExitLineCall(const ViewSlot& slot, const ViewMetrics& metrics, Canvas& canvas);

  // Calls ParseExit for record `recordNumber` (from 1) on baseline y; true when the exit drew the
  // line. `displayed` is the full text without the first `firstColumn` characters, not empty.
  bool call(RecordText displayed, RecordText full, int firstCommentColumn, int lastCommentColumn,
            int32_t recordNumber, int y);

private:
  static void drawText(void* context, int32_t x, int32_t baseline, const char* text, int32_t length, uint32_t rgb,
                       uint32_t backgroundRgb);
  static void fillRect(void* context, int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t rgb);
  static uint32_t colourRgb(void* context, int32_t index);

  const ViewSlot& m_slot;
  const ViewMetrics& m_metrics;
  Canvas& m_canvas;
  uint32_t m_backRgb;
  TavixFontAttributes m_attributes;
  TavixFontMetrics m_fontMetrics;
  TavixExitCanvas m_exitCanvas;
  TavixPoint m_positions[MaxRecordLength + 1];
};

// The records as the exit sees them.
TavixViewSlot exitViewSlot(const ViewSlot& slot);
TavixFontAttributes exitFontAttributes(const FontAttributes& attributes);
TavixFontMetrics exitFontMetrics(const FontAttributes& attributes, const ViewMetrics& metrics);
