#include "language/qt/xref_dialog.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/qt/long_work_progress.h"
#include "language/qt/view_repaint.h"
#include "language/text_operations.h"
#include "settings/colour_table.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"

namespace {

// Items beyond the record's 80 characters are never drawn.
constexpr int ItemCharacters = XrefRecordCharacters;

QColor colourOf(int index)
{
  return QColor::fromRgb(static_cast<QRgb>(colourRgb(index)));
}

QString textOf(const char* bytes, int length)
{
  return QString::fromLatin1(bytes, length);
}

// Length of the record number an item starts with.
int numberLength(const std::string& item)
{
  const size_t blank = item.find(' ');
  return static_cast<int>(blank == std::string::npos ? item.size() : blank);
}

} // namespace

// The items as a list model: a file may have many references, more than list widgets hold well.
class XrefListModel : public QAbstractListModel {
public:
  explicit XrefListModel(const std::vector<XrefItem>& items, QObject* parent)
      : QAbstractListModel(parent), m_items(items)
  {
  }

  int rowCount(const QModelIndex& parent) const override
  {
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
  }
  QVariant data(const QModelIndex& index, int role) const override
  {
    if (!index.isValid() || index.row() >= static_cast<int>(m_items.size()) || role != Qt::DisplayRole)
      return {};
    const std::string& text = m_items[static_cast<size_t>(index.row())].text;
    return textOf(text.data(), static_cast<int>(text.size()));
  }

  const XrefItem& item(int row) const { return m_items[static_cast<size_t>(row)]; }

private:
  const std::vector<XrefItem>& m_items;
};

// Draws an item as the program's owner-drawn list does: the whole text in the comment colour,
// the record number again in the locate colour and the label in the highlight colour.
class XrefItemDelegate : public QStyledItemDelegate {
public:
  XrefItemDelegate(const QFont& font, const std::vector<XrefItem>& items, QObject* parent)
      : QStyledItemDelegate(parent), m_font(font), m_metrics(font), m_items(items),
        m_label(IsolatedLabel.text, static_cast<size_t>(std::clamp(IsolatedLabel.length, 0, IsolatedLabelSize)))
  {
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
  {
    return QSize(ItemCharacters * m_metrics.horizontalAdvance(QLatin1Char('0')), m_metrics.height());
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    const std::string& item = m_items[static_cast<size_t>(index.row())].text;
    const QRect rect = option.rect;
    painter->save();
    painter->fillRect(rect, colourOf(0));
    painter->setFont(m_font);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const QString text = textOf(item.data(), static_cast<int>(item.size()));
    painter->setPen(colourOf(UserSettings.cmmtColour));
    painter->drawText(rect, flags, text);
    painter->setPen(colourOf(UserSettings.locateColour));
    painter->drawText(rect, flags, text.left(numberLength(item)));
    if (!m_label.empty()) {
      const int column = findText(m_label.data(), static_cast<int>(m_label.size()), item.data(),
                                  static_cast<int>(item.size()), 1);
      if (column > 0) {
        QRect from = rect;
        from.setLeft(rect.left() + m_metrics.horizontalAdvance(text.left(column - 1)));
        painter->setPen(colourOf(UserSettings.highColour));
        painter->drawText(from, flags, textOf(m_label.data(), static_cast<int>(m_label.size())));
      }
    }
    // The chosen item is shown inverted, as the host's list shows an item it did not draw.
    if (option.state & QStyle::State_Selected) {
      painter->setCompositionMode(QPainter::CompositionMode_Difference);
      painter->fillRect(rect, Qt::white);
    }
    painter->restore();
  }

private:
  QFont m_font;
  QFontMetrics m_metrics;
  const std::vector<XrefItem>& m_items;
  std::string m_label;
};

XrefDialog::XrefDialog(int slotIndex, const QFont& viewFont, QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("950"));
  setWindowTitle(QStringLiteral("XREF Window"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  if (slotIndex >= 0 && slotIndex < ViewSlotCount && ViewSlots[slotIndex].inUse() && IsolatedLabel.usable()) {
    const ViewSlot& slot = ViewSlots[slotIndex];
    LongWorkProgress progress(owner, QStringLiteral("Looking for references..."));
    m_items = crossReferences(slot, IsolatedLabel.text, IsolatedLabel.length,
                              [&progress](int64_t done, int64_t total) { return progress.report(done, total); });
  }

  m_model = new XrefListModel(m_items, this);
  m_list = new QListView(this);
  m_list->setObjectName(QStringLiteral("951"));
  m_list->setModel(m_model);
  m_list->setItemDelegate(new XrefItemDelegate(viewFont, m_items, this));
  m_list->setUniformItemSizes(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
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
}

XrefDialog::~XrefDialog() = default;

void XrefDialog::goTo()
{
  const std::optional<int> slotIndex = slotOfClient(Layout.ActiveView);
  if (!slotIndex || ViewSlots[*slotIndex].recordCount <= 0)
    return;
  ViewSlot& slot = ViewSlots[*slotIndex];
  const QModelIndex current = m_list->currentIndex();
  if (current.isValid() && m_list->selectionModel()->isSelected(current))
    if (const std::optional<int32_t> number = xrefItemRecordNumber(m_model->item(current.row()).text))
      xrefGoTo(slot, *number);
  repaintView(slot.client);
  close();
}
