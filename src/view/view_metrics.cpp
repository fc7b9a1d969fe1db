/*
 * Builds a view's geometry from the settings, the window size and the shared FontDescender.
 */
#include "view/view_metrics.h"

#include "settings/user_settings.h"

namespace {
constexpr int DefaultDescender = 3;
}

int FontDescender = DefaultDescender;

void resetFontDescender()
{
  FontDescender = DefaultDescender;
}

ViewMetrics currentViewMetrics(int width, int height)
{
  ViewMetrics metrics;
  // Held to at least 1, because painting and scrolling divide by these sizes.
  metrics.lineHeight = std::max(1, UserSettings.lineHeight);
  metrics.columnWidth = std::max(1, UserSettings.columnWidth);
  metrics.margin = UserSettings.TextMarginX;
  metrics.descender = FontDescender;
  metrics.width = width;
  metrics.height = height;
  return metrics;
}
