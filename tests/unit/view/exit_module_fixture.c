/* Exit modules the loader must refuse: FIXTURE_WRONG_LAYOUT was built for another layout version,
   FIXTURE_NO_ENTRY lacks the entry. */
#include "tavix/exit_module.h"

#ifdef FIXTURE_WRONG_LAYOUT
TAVIX_EXIT_EXPORT const uint32_t Tavix_exit_layout = TAVIX_EXIT_LAYOUT_VERSION + 1;

int32_t Tavix_parse_exit(const void* anchor, const TavixFontAttributes* fontAttributes,
                         const TavixFontMetrics* fontMetrics, const TavixViewSlot* viewSlot,
                         const char* displayedText, int32_t displayedLength, const char* fullText,
                         int32_t fullLength, int32_t firstCommentColumn, int32_t lastCommentColumn,
                         int32_t recordNumber, const TavixPoint* positions, const TavixExitCanvas* canvas)
{
  return 1;
}
#endif

#ifdef FIXTURE_NO_ENTRY
TAVIX_EXIT_DEFINE_LAYOUT();

TAVIX_EXIT_EXPORT int32_t Tavix_other_entry(void)
{
  return 1;
}
#endif
