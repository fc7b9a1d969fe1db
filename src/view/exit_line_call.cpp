/*
 * Copies the view slot, font settings and metrics field by field into the fixed layout of the exit
 * interface and calls ParseExit with them for one line. What stays the same during a paint is
 * prepared once in the constructor; the positions and the slot are made anew for each call. While
 * the exit runs it draws through three static functions, which find their way back to the
 * ExitLineCall, and so to its canvas, by the context pointer.
 */
#include "view/exit_line_call.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "settings/colour_table.h"
#include "view/exit_module.h"

// The exit's layout is fixed whatever the compiler: any change here is a new layout version.
static_assert(sizeof(TavixFontAttributes) == 64 && offsetof(TavixFontAttributes, faceName) == 16 &&
              offsetof(TavixFontAttributes, fontUse) == 62);
// The size alone would not notice fields that swap places, so an offset inside is held fixed too.
static_assert(sizeof(TavixFontMetrics) == 72 && offsetof(TavixFontMetrics, height) == 40);
static_assert(sizeof(TavixViewSlot) == 200 && offsetof(TavixViewSlot, client) == 8 &&
              offsetof(TavixViewSlot, fileSize) == 48 && offsetof(TavixViewSlot, bookmarks) == 128 &&
              offsetof(TavixViewSlot, firstBlock) == 168 && offsetof(TavixViewSlot, flags) == 192);
static_assert(sizeof(TavixPoint) == 8);

namespace {

// Pointers travel as 64-bit numbers, so the layout does not depend on the pointer size.
uint64_t address(const void* pointer)
{
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
}

// Cuts a name that is too long and always terminates it: with N = 32, a name of 40 characters
// keeps 31.
template <size_t N>
void copyName(char (&target)[N], const std::string& name)
{
  const size_t count = std::min(name.size(), N - 1);
  std::memcpy(target, name.data(), count);
  target[count] = '\0';
}

} // namespace

// The copy is shallow: the exit may change its fields without touching the view, but the addresses
// in it lead to the program's own objects. A field added to ViewSlot reaches the exit only if it
// is added to the layout and copied here.
TavixViewSlot exitViewSlot(const ViewSlot& slot)
{
  TavixViewSlot copy{};
  copy.size = sizeof copy;
  copy.version = TAVIX_EXIT_LAYOUT_VERSION;
  copy.client = address(slot.client);
  copy.frame = address(slot.frame);
  copy.reserved0 = slot.reserved0;
  copy.buffer = address(slot.buffer);
  copy.language = slot.language;
  copy.fileSize = slot.fileSize;
  copy.topRecord = slot.topRecord;
  copy.bottomRecord = slot.bottomRecord;
  copy.firstColumn = slot.firstColumn;
  copy.recordCount = slot.recordCount;
  copy.markRecord = slot.markRecord;
  copy.markEndRecord = slot.markEndRecord;
  copy.markColumn = slot.markColumn;
  copy.markEndColumn = slot.markEndColumn;
  copy.cursorX = slot.cursorX;
  copy.cursorY = slot.cursorY;
  copy.reserved1 = slot.reserved1;
  copy.hiddenFrom = slot.hiddenFrom;
  copy.hiddenTo = slot.hiddenTo;
  copy.collapsedFrom = slot.collapsedFrom;
  copy.collapsedTo = slot.collapsedTo;
  copy.labelColumn = slot.labelColumn;
  copy.windowMenuId = slot.windowMenuId;
  copy.labelRecord = slot.labelRecord;
  // Copies as many entries as the slot has, so the target array must be at least that long.
  std::copy(std::begin(slot.bookmarks), std::end(slot.bookmarks), copy.bookmarks);
  copy.firstBlock = address(slot.firstBlock);
  copy.structureList = address(slot.structureList);
  copy.editPool = address(slot.editPool);
  copy.flags = slot.flags;
  copy.flags2 = slot.flags2;
  return copy;
}

TavixFontAttributes exitFontAttributes(const FontAttributes& attributes)
{
  TavixFontAttributes copy{};
  copy.size = sizeof copy;
  copy.version = TAVIX_EXIT_LAYOUT_VERSION;
  copy.recordLength = attributes.recordLength;
  copy.selection = attributes.selection;
  copy.match = attributes.match;
  copyName(copy.faceName, attributes.faceName);
  copy.registry = attributes.registry;
  copy.codePage = attributes.codePage;
  copy.maxBaselineExt = attributes.maxBaselineExt;
  copy.averageCharWidth = attributes.averageCharWidth;
  copy.type = attributes.type;
  copy.fontUse = attributes.fontUse;
  return copy;
}

// The line measures come from the view's metrics, the face name and the two values at the end from
// the font settings.
TavixFontMetrics exitFontMetrics(const FontAttributes& attributes, const ViewMetrics& metrics)
{
  TavixFontMetrics copy{};
  copy.size = sizeof copy;
  copy.version = TAVIX_EXIT_LAYOUT_VERSION;
  copyName(copy.faceName, attributes.faceName);
  copy.height = metrics.lineHeight;
  copy.width = metrics.columnWidth;
  // Derived so that ascender and descender add up to the height: a line height of 20 with a
  // descender of 5 gives 15.
  copy.ascender = metrics.lineHeight - metrics.descender;
  copy.descender = metrics.descender;
  copy.margin = metrics.margin;
  copy.maxBaselineExt = attributes.maxBaselineExt;
  copy.averageCharWidth = attributes.averageCharWidth;
  return copy;
}

// Slot, metrics and canvas are kept by reference and must outlive this object. The background
// colour is read once, so colour lookups by the exit during one paint agree. The leading :: is
// needed because the static member colourRgb hides the free function.
ExitLineCall::ExitLineCall(const ViewSlot& slot, const ViewMetrics& metrics, Canvas& canvas)
    : m_slot(slot), m_metrics(metrics), m_canvas(canvas), m_backRgb(::colourRgb(UserSettings.backColour)),
      m_attributes(exitFontAttributes(UserSettings.fontAttributes)),
      m_fontMetrics(exitFontMetrics(UserSettings.fontAttributes, metrics))
{
  m_exitCanvas = TavixExitCanvas{};
  m_exitCanvas.size = sizeof m_exitCanvas;
  m_exitCanvas.version = TAVIX_EXIT_LAYOUT_VERSION;
  // The callbacks get this address back, so the object must stay where it is: a copy of it would
  // still draw through the first one.
  m_exitCanvas.context = this;
  m_exitCanvas.viewWidth = metrics.width;
  m_exitCanvas.viewHeight = metrics.height;
  m_exitCanvas.drawText = &ExitLineCall::drawText;
  m_exitCanvas.fillRect = &ExitLineCall::fillRect;
  m_exitCanvas.colourRgb = &ExitLineCall::colourRgb;
}

bool ExitLineCall::call(RecordText displayed, RecordText full, int firstCommentColumn, int lastCommentColumn,
                        int32_t recordNumber, int y)
{
  // False leaves the line to the caller, here when no module is loaded or nothing of the record is
  // visible.
  const TavixParseExitFunction exit = ParseExit;
  if (exit == nullptr || displayed.length <= 0)
    return false;
  // Records hold at most 256 characters; the positions array is sized for that, plus the end.
  const int32_t count = std::min<int32_t>(displayed.length, MaxRecordLength);
  // One position more than there are characters, so the exit also knows where the last one ends: 3
  // characters fill entries 0 to 3.
  for (int32_t i = 0; i <= count; ++i)
    m_positions[i] = TavixPoint{m_metrics.characterX(i), y};
  // Fresh copies for every call, as if passed by value: whatever the exit does to them stays with it.
  const TavixFontAttributes attributes = m_attributes;
  const TavixFontMetrics fontMetrics = m_fontMetrics;
  // Converted for each call, so the exit sees the slot as it is now and not as it was at
  // construction.
  const TavixViewSlot slot = exitViewSlot(m_slot);
  const TavixExitCanvas canvas = m_exitCanvas;
  // The copies end with this call and the positions are overwritten by the next, so the exit may
  // not keep the pointers. The texts are not terminated; their lengths go with them.
  return exit(ExitAnchor, &attributes, &fontMetrics, &slot, displayed.text, count, full.text, full.length,
              firstCommentColumn, lastCommentColumn, recordNumber, m_positions, &canvas) != 0;
}

// The arguments come from the module, so null or empty text is dropped and the length is capped.
// The mask keeps the low 24 bits of a colour: 0xFF102030 becomes 0x102030.
void ExitLineCall::drawText(void* context, int32_t x, int32_t baseline, const char* text, int32_t length,
                            uint32_t rgb, uint32_t backgroundRgb)
{
  if (context == nullptr || text == nullptr || length <= 0)
    return;
  auto* self = static_cast<ExitLineCall*>(context);
  self->m_canvas.drawTextRgb(x, baseline, text, std::min<int32_t>(length, MaxRecordLength), rgb & 0xFFFFFF,
                             backgroundRgb & 0xFFFFFF);
}

// y grows upwards, so top must exceed bottom; an empty or reversed rectangle draws nothing.
void ExitLineCall::fillRect(void* context, int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t rgb)
{
  if (context == nullptr || right <= left || top <= bottom)
    return;
  static_cast<ExitLineCall*>(context)->m_canvas.fillRectRgb(left, bottom, right, top, rgb & 0xFFFFFF);
}

uint32_t ExitLineCall::colourRgb(void* context, int32_t index)
{
  // Without a context there is no stored background, and white stands in for it.
  const uint32_t back = context != nullptr ? static_cast<ExitLineCall*>(context)->m_backRgb : 0xFFFFFF;
  return ::colourRgb(index, back);
}
