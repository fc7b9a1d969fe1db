#include "language/qt/xref_dialog.h"

#include <algorithm>
#include <new>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "language/navigation_history.h"
#include "language/navigation_host.h"
#include "document/memory_budget.h"
#include "document/document_host.h"
#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/qt/long_work_progress.h"
#include "language/qt/owner_drawn_list.h"
#include "language/qt/view_repaint.h"
#include "language/text_operations.h"
#include "settings/layout_state.h"
#include "settings/qt/record_text.h"
#include "settings/record_columns.h"
#include "settings/user_settings.h"

namespace {

// Record bytes as the view shows them in its encoding.
QString textOf(const char* bytes, int length, TextEncoding encoding)
{
  return recordGlyphs(std::string_view(bytes, static_cast<size_t>(std::max(length, 0))), encoding);
}

// Length of the record number an item starts with.
int numberLength(const std::string& item)
{
  // An item without a blank counts as all number: "00042 CALL X" gives 5, "00042" gives 5 too.
  const size_t blank = item.find(' ');
  return static_cast<int>(blank == std::string::npos ? item.size() : blank);
}

// The cells a row needs: the longest record number, its blank and the record's 80 characters.
int rowCells(const XrefItems& items)
{
  // Items are in record order, so the last has the longest number.
  const int number = items.empty() ? 5 : numberLength(items.text(items.size() - 1));
  return number + 1 + XrefRecordCharacters;
}

// The item as the view shows its record: with the Tab option on, the record's tabs expanded to
// the view's tab stops, 80 columns of it after the number; otherwise its bytes as they are.
std::string shownItem(const std::string& item, TextEncoding encoding)
{
  const size_t start = std::min(item.size(), static_cast<size_t>(numberLength(item)) + 1);
  if (UserSettings.tab == 0 || item.find('\t', start) == std::string::npos)
    return item;
  constexpr int ExpandedSize = 255;
  char area[ExpandedSize];
  const int length = expandTabsInColumns(item.data() + start, static_cast<int>(item.size() - start), area,
                                         ExpandedSize, encoding);
  // 80 columns of characters, however many bytes they take.
  const int kept = RecordColumns(area, std::max(length, 0), encoding).byteOfColumn(XrefRecordCharacters);
  return item.substr(0, start) + std::string(area, static_cast<size_t>(std::clamp(length, 0, kept)));
}

// The record number in the locate colour, the label in the highlight colour and the rest in the
// comment colour, each character in its cell of the view's column grid.
class XrefItemDelegate : public OwnerDrawnDelegate {
public:
  XrefItemDelegate(const QFont& font, const XrefItems& items, TextEncoding encoding, QObject* parent)
      : OwnerDrawnDelegate(font, rowCells(items), parent), m_items(items), m_encoding(encoding),
        m_label(IsolatedLabel.text, static_cast<size_t>(std::clamp(IsolatedLabel.length, 0, IsolatedLabelSize)))
  {
  }

protected:
  void drawRow(QPainter* painter, const QRect& rect, int row) const override
  {
    const std::string shown = shownItem(m_items.text(static_cast<size_t>(row)), m_encoding);
    const int size = static_cast<int>(shown.size());
    // The colour each cell is left in by the item's overlays: the whole text in the comment
    // colour, the record number over it in the locate colour, then the label in the highlight
    // colour where it first occurs in the text as shown.
    std::vector<int> colours(static_cast<size_t>(size), UserSettings.cmmtColour);
    std::fill_n(colours.begin(), std::min(numberLength(shown), size), UserSettings.locateColour);
    if (!m_label.empty()) {
      const int column = findText(m_label.data(), static_cast<int>(m_label.size()), shown.data(), size, 1);
      if (column > 0)
        std::fill(colours.begin() + (column - 1), colours.begin() + std::min(size, column - 1 + static_cast<int>(m_label.size())),
                  UserSettings.highColour);
    }
    // The colours are the bytes'; each character takes its first byte's and stands on its
    // columns of the grid.
    const RecordColumns columns(shown.data(), size, m_encoding);
    if (columns.plain()) {
      const QString glyphs = textOf(shown.data(), size, m_encoding);
      // Each cell is drawn once, a run of one colour at a time.
      for (int from = 0; from < size;) {
        int to = from + 1;
        while (to < size && colours[static_cast<size_t>(to)] == colours[static_cast<size_t>(from)])
          ++to;
        drawCells(painter, rect, QStringView(glyphs).mid(from, to - from), from,
                  tableColour(colours[static_cast<size_t>(from)]));
        from = to;
      }
      return;
    }
    for (int at = 0; at < size; at = columns.nextCharacter(at)) {
      const int next = columns.nextCharacter(at);
      drawCells(painter, rect, textOf(shown.data() + at, next - at, m_encoding), columns.columnOfByte(at),
                tableColour(colours[static_cast<size_t>(at)]));
    }
  }

private:
  const XrefItems& m_items;
  TextEncoding m_encoding;
  std::string m_label;
};

// The list scrolls sideways by pixels, its bar's arrows a column of the grid at a time, as the
// view's own bar does; a list of one column would otherwise scroll by whole rows' widths.
class XrefList : public QListView {
public:
  XrefList(int cellWidth, QWidget* parent) : QListView(parent), m_cellWidth(cellWidth)
  {
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  }

protected:
  void updateGeometries() override
  {
    QListView::updateGeometries();
    horizontalScrollBar()->setSingleStep(m_cellWidth);
  }

private:
  int m_cellWidth;
};

} // namespace

XrefDialog::XrefDialog(int slotIndex, const QFont& viewFont, QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("950"));
  setWindowTitle(QStringLiteral("XREF Window"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  TextEncoding encoding = TextEncoding::Cp437;
  if (slotIndex >= 0 && slotIndex < ViewSlotCount && ViewSlots[slotIndex].inUse() && IsolatedLabel.usable()) {
    const ViewSlot& slot = ViewSlots[slotIndex];
    encoding = slot.textEncoding();
    LongWorkProgress progress(owner, QStringLiteral("Looking for references..."));
    // The records are only read: when memory runs out the user is told and the dialog never shows.
    try {
      m_items = crossReferences(slot, IsolatedLabel.text, IsolatedLabel.length,
                                [&progress](int64_t done, int64_t total) { return progress.report(done, total); });
    } catch (const std::bad_alloc&) {
      m_items = XrefItems();
      m_outOfMemory = true;
    }
  }

  m_model = new OwnerDrawnListModel<XrefItem, XrefItems>(
      m_items,
      [encoding](const XrefItem& item) {
        const std::string text = item.text();
        return textOf(text.data(), static_cast<int>(text.size()), encoding);
      },
      this);
  auto* delegate = new XrefItemDelegate(viewFont, m_items, encoding, this);
  m_list = new XrefList(delegate->cellWidth(), this);
  m_list->setObjectName(QStringLiteral("951"));
  setUpOwnerDrawnList(m_list, m_model, delegate);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const QFontMetrics metrics(viewFont);
  const int cell = delegate->cellWidth();
  m_list->setMinimumSize(40 * cell, 6 * metrics.height());

  auto* goToButton = new QPushButton(QStringLiteral("GoTo"), this);
  goToButton->setObjectName(QStringLiteral("953"));
  goToButton->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("952"));
  cancel->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(goToButton);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addLayout(buttons);
  // Wide enough for a whole row beside the vertical scroll bar: the number and 80 characters.
  const QMargins margins = layout->contentsMargins();
  const int rowWidth = 2 * OwnerDrawnDelegate::RowMargin + rowCells(m_items) * cell;
  resize(rowWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list) + 2 * m_list->frameWidth() +
             margins.left() + margins.right() + 4,
         16 * metrics.height() + 60);

  // Enter in the list reaches the default button; the list answers the double click itself.
  connect(goToButton, &QPushButton::clicked, this, &XrefDialog::goTo);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &QListView::doubleClicked, this, &XrefDialog::goTo);
  if (m_outOfMemory) {
    if (DocumentHost* host = navigationHost())
      host->errorBox(OutOfMemoryText, OutOfMemoryTitle);
    deleteLater();
  }
}

void XrefDialog::setVisible(bool visible)
{
  QDialog::setVisible(visible && !m_outOfMemory);
}

XrefDialog::~XrefDialog() = default;

void XrefDialog::goTo()
{
  const std::optional<int> slotIndex = slotOfClient(Layout.ActiveView);
  if (!slotIndex || ViewSlots[*slotIndex].recordCount <= 0)
    return;
  ViewSlot& slot = ViewSlots[*slotIndex];
  const NavigationPlace from = placeOf(slot);
  if (const std::optional<int> row = chosenRow(m_list))
    if (const std::optional<int32_t> number = xrefItemRecordNumber(m_items.text(static_cast<size_t>(*row))))
      xrefGoTo(slot, *number);
  noteNavigation(from, slot);
  repaintView(slot.client);
  close();
}
