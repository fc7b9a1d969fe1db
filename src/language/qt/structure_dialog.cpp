#include "language/qt/structure_dialog.h"

#include <algorithm>
#include <new>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "document/memory_budget.h"
#include "document/document_host.h"
#include "document/view_slot.h"
#include "language/navigation_history.h"
#include "language/navigation_host.h"
#include "language/qt/long_work_progress.h"
#include "language/qt/owner_drawn_list.h"
#include "language/qt/view_repaint.h"
#include "language/structure_recorder.h"
#include "settings/layout_state.h"
#include "settings/printer_port.h"
#include "settings/qt/record_text.h"
#include "settings/user_settings.h"

namespace {

// The longest item of a five-digit record number: number, blank, call mark and a 24-character name.
constexpr int ItemCharacters = 34;

// The longest item of a view of `recordCount` records: a number past five digits is shown whole,
// so every digit more widens the row.
int itemCharacters(int32_t recordCount)
{
  int digits = 1;
  for (int32_t n = recordCount; n >= 10; n /= 10)
    ++digits;
  return ItemCharacters + std::max(0, digits - 5);
}

// Record bytes as the view shows them in its encoding; the call mark is the arrow the view draws
// for its byte.
QString textOf(const std::string& bytes, TextEncoding encoding)
{
  return recordGlyphs(bytes, encoding);
}

// A call in the comment colour, anything else in the locate colour, and the record number again
// in the text colour.
class StructureItemDelegate : public OwnerDrawnDelegate {
public:
  StructureItemDelegate(const QFont& font, int cells, const std::vector<StructureItem>& items, TextEncoding encoding,
                        QObject* parent)
      : OwnerDrawnDelegate(font, cells, parent), m_items(items), m_encoding(encoding)
  {
  }

protected:
  void drawRow(QPainter* painter, const QRect& rect, int row) const override
  {
    const StructureItem& item = m_items[static_cast<size_t>(row)];
    const QString text = textOf(item.text, m_encoding);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const int number = static_cast<int>(blank < 0 ? text.size() : blank);
    // Each character in its cell of the view's column grid, the call mark too: the record
    // number in the text colour, the rest in its item's colour.
    drawCells(painter, rect, QStringView(text).left(number), 0, tableColour(UserSettings.textColour));
    drawCells(painter, rect, QStringView(text).mid(number), number,
              tableColour(item.call ? UserSettings.cmmtColour : UserSettings.locateColour));
  }

private:
  const std::vector<StructureItem>& m_items;
  TextEncoding m_encoding;
};

} // namespace

StructureDialog::StructureDialog(int slotIndex, const QFont& viewFont, QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("850"));
  setWindowTitle(QStringLiteral("Structure"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  TextEncoding encoding = TextEncoding::Cp437;
  int cells = ItemCharacters;
  if (slotIndex >= 0 && slotIndex < ViewSlotCount && ViewSlots[slotIndex].inUse() &&
      ViewSlots[slotIndex].recordCount > 0) {
    ViewSlot& slot = ViewSlots[slotIndex];
    encoding = slot.textEncoding();
    cells = itemCharacters(slot.recordCount);
    LongWorkProgress progress(owner, QStringLiteral("Recording the programme structure..."));
    // The records are only read: when memory runs out, a list half recorded goes and the user is
    // told; the dialog never shows.
    try {
      // One bar for the whole work: recording the structure takes most of it, making the items
      // (millions of them in a large file) the rest, so that the bar never stands still at its end.
      constexpr int64_t Recording = 4;
      constexpr int64_t Parts = 5;
      if (slot.structureList == nullptr)
        recordStructure(slot, [&progress](int64_t done, int64_t total) {
          return progress.report(done * Recording, total * Parts);
        });
      m_items = structureItems(slot, [&progress](int64_t done, int64_t total) {
        progress.report(total * Recording + done, total * Parts);
      });
    } catch (const std::bad_alloc&) {
      DiscardStructureList(slot);
      std::vector<StructureItem>().swap(m_items);
      m_outOfMemory = true;
    }
  }

  m_model = new OwnerDrawnListModel<StructureItem>(
      m_items, [encoding](const StructureItem& item) { return textOf(item.text, encoding); }, this);
  m_list = new QListView(this);
  m_list->setObjectName(QStringLiteral("852"));
  auto* delegate = new StructureItemDelegate(viewFont, cells, m_items, encoding, this);
  setUpOwnerDrawnList(m_list, m_model, delegate);
  const QFontMetrics metrics(viewFont);
  const int characterWidth = delegate->cellWidth();
  m_list->setMinimumSize(cells * characterWidth + 24, 6 * metrics.height());
  resize(cells * characterWidth + 60, 20 * metrics.height() + 60);

  auto* enterButton = new QPushButton(QStringLiteral("Enter"), this);
  enterButton->setObjectName(QStringLiteral("855"));
  enterButton->setDefault(true);
  auto* printButton = new QPushButton(QStringLiteral("Print"), this);
  printButton->setObjectName(QStringLiteral("853"));
  printButton->setAutoDefault(false);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("854"));
  cancel->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(enterButton);
  buttons->addWidget(printButton);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addLayout(buttons);

  // Enter in the list reaches the default button; the list answers the double click itself.
  connect(enterButton, &QPushButton::clicked, this, &StructureDialog::enter);
  connect(printButton, &QPushButton::clicked, this, &StructureDialog::print);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_list, &QListView::doubleClicked, this, &StructureDialog::enter);
  if (m_outOfMemory) {
    if (DocumentHost* host = navigationHost())
      host->errorBox(OutOfMemoryText, OutOfMemoryTitle);
    deleteLater();
  }
}

void StructureDialog::setVisible(bool visible)
{
  QDialog::setVisible(visible && !m_outOfMemory);
}

StructureDialog::~StructureDialog() = default;

void StructureDialog::enter()
{
  // The list was made for the view active when it opened; the choice acts on the active one.
  const std::optional<int> slotIndex = slotOfClient(Layout.ActiveView);
  if (!slotIndex || ViewSlots[*slotIndex].recordCount <= 0)
    return;
  ViewSlot& slot = ViewSlots[*slotIndex];
  const NavigationPlace from = placeOf(slot);
  if (const std::optional<int> row = chosenRow(m_list))
    chooseStructureItem(slot, m_items[static_cast<size_t>(*row)]);
  noteNavigation(from, slot);
  repaintView(slot.client);
  close();
}

void StructureDialog::print()
{
  const std::string port = printerPortPath(1);
  int openError = 0;
  if (!printStructureItems(m_items, port, &openError)) {
    if (DocumentHost* host = navigationHost())
      host->infoBox(printerOpenFailureText(1, port, openError), PrinterMessageTitle);
  }
  close();
}
