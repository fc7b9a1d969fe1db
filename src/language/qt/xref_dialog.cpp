#include "language/qt/xref_dialog.h"

#include <new>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPushButton>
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
#include "settings/user_settings.h"

namespace {

// Items beyond the record's 80 characters are never drawn.
constexpr int ItemCharacters = XrefRecordCharacters;

// Record bytes as the view shows them.
QString textOf(const char* bytes, int length)
{
  return recordGlyphs(std::string_view(bytes, static_cast<size_t>(std::max(length, 0))));
}

QString itemText(const XrefItem& item)
{
  return textOf(item.text.data(), static_cast<int>(item.text.size()));
}

// Length of the record number an item starts with.
int numberLength(const std::string& item)
{
  const size_t blank = item.find(' ');
  return static_cast<int>(blank == std::string::npos ? item.size() : blank);
}

// The whole text in the comment colour, the record number again in the locate colour and the
// label in the highlight colour.
class XrefItemDelegate : public OwnerDrawnDelegate {
public:
  XrefItemDelegate(const QFont& font, const std::vector<XrefItem>& items, QObject* parent)
      : OwnerDrawnDelegate(font, ItemCharacters, parent), m_items(items),
        m_label(IsolatedLabel.text, static_cast<size_t>(std::clamp(IsolatedLabel.length, 0, IsolatedLabelSize)))
  {
  }

protected:
  void drawRow(QPainter* painter, const QRect& rect, int row) const override
  {
    const std::string& item = m_items[static_cast<size_t>(row)].text;
    const QString text = textOf(item.data(), static_cast<int>(item.size()));
    painter->setPen(tableColour(UserSettings.cmmtColour));
    painter->drawText(rect, TextFlags, text);
    painter->setPen(tableColour(UserSettings.locateColour));
    painter->drawText(rect, TextFlags, text.left(numberLength(item)));
    if (!m_label.empty()) {
      const int column = findText(m_label.data(), static_cast<int>(m_label.size()), item.data(),
                                  static_cast<int>(item.size()), 1);
      if (column > 0) {
        QRect from = rect;
        from.setLeft(rect.left() + metrics().horizontalAdvance(text.left(column - 1)));
        painter->setPen(tableColour(UserSettings.highColour));
        painter->drawText(from, TextFlags, textOf(m_label.data(), static_cast<int>(m_label.size())));
      }
    }
  }

private:
  const std::vector<XrefItem>& m_items;
  std::string m_label;
};

} // namespace

XrefDialog::XrefDialog(int slotIndex, const QFont& viewFont, QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("950"));
  setWindowTitle(QStringLiteral("XREF Window"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  if (slotIndex >= 0 && slotIndex < ViewSlotCount && ViewSlots[slotIndex].inUse() && IsolatedLabel.usable()) {
    const ViewSlot& slot = ViewSlots[slotIndex];
    LongWorkProgress progress(owner, QStringLiteral("Looking for references..."));
    // The records are only read: when memory runs out the user is told and the dialog never shows.
    try {
      m_items = crossReferences(slot, IsolatedLabel.text, IsolatedLabel.length,
                                [&progress](int64_t done, int64_t total) { return progress.report(done, total); });
    } catch (const std::bad_alloc&) {
      std::vector<XrefItem>().swap(m_items);
      m_outOfMemory = true;
    }
  }

  m_model = new OwnerDrawnListModel<XrefItem>(m_items, itemText, this);
  m_list = new QListView(this);
  m_list->setObjectName(QStringLiteral("951"));
  setUpOwnerDrawnList(m_list, m_model, new XrefItemDelegate(viewFont, m_items, this));
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const QFontMetrics metrics(viewFont);
  const int characterWidth = metrics.horizontalAdvance(QLatin1Char('0'));
  m_list->setMinimumSize(40 * characterWidth, 6 * metrics.height());
  resize(ItemCharacters * characterWidth + 60, 16 * metrics.height() + 60);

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
    if (const std::optional<int32_t> number = xrefItemRecordNumber(m_items[static_cast<size_t>(*row)].text))
      xrefGoTo(slot, *number);
  noteNavigation(from, slot);
  repaintView(slot.client);
  close();
}
