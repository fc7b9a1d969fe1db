/*
 * A sample Tavix exit module: lines whose record holds "TODO" are drawn by the module itself, in
 * red on yellow across the whole line; every other line is left to the view.
 *
 * Build it with the project (target sample_exit, built as examples/exit_module/libtavixe.so in
 * the build folder), or by hand:
 *   cc -shared -fPIC -I include -o libtavixe.so examples/exit_module/sample_exit.c
 * and copy libtavixe.so beside the tavix program, or put its folder on LD_LIBRARY_PATH.
 */
#include <string.h>

#include "tavix/exit_module.h"

TAVIX_EXIT_DEFINE_LAYOUT();

#define RED 0xFF0000u
#define YELLOW 0xFFFF00u

static int holdsTodo(const char* text, int32_t length)
{
  for (int32_t i = 0; i + 4 <= length; ++i)
    if (memcmp(text + i, "TODO", 4) == 0)
      return 1;
  return 0;
}

int32_t Tavix_parse_exit(const void* anchor, const TavixFontAttributes* fontAttributes,
                         const TavixFontMetrics* fontMetrics, const TavixViewSlot* viewSlot,
                         const char* displayedText, int32_t displayedLength, const char* fullText,
                         int32_t fullLength, int32_t firstCommentColumn, int32_t lastCommentColumn,
                         int32_t recordNumber, const TavixPoint* positions, const TavixExitCanvas* canvas)
{
  (void)anchor;
  (void)fontAttributes;
  (void)viewSlot;
  (void)firstCommentColumn;
  (void)lastCommentColumn;
  (void)recordNumber;
  /* Another layout than the one this module knows: let the view draw. */
  if (canvas == NULL || canvas->size < sizeof(TavixExitCanvas) || canvas->version != TAVIX_EXIT_LAYOUT_VERSION ||
      fontMetrics == NULL || fontMetrics->size < sizeof(TavixFontMetrics))
    return 0;
  if (!holdsTodo(fullText, fullLength))
    return 0;

  const int32_t baseline = positions[0].y;
  const int32_t bandBottom = baseline - fontMetrics->descender;
  const int32_t bandTop = bandBottom + fontMetrics->height;
  canvas->drawText(canvas->context, positions[0].x, baseline, displayedText, displayedLength, RED, YELLOW);
  /* The rest of the line up to the window's right edge belongs to the line too. */
  canvas->fillRect(canvas->context, positions[displayedLength].x, bandBottom, canvas->viewWidth, bandTop, YELLOW);
  return 1;
}
