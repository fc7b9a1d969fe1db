/*
 * Draws list rows on a fixed grid of character cells and reads back the chosen row. The view sizes
 * rows through sizeHint and draws them through paint, which calls the subclass's drawRow; that can
 * place its text with drawCells. Sizing and drawing share the cell width set in the constructor,
 * so columns and row width agree.
 */
#include "language/qt/owner_drawn_list.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>

#include <algorithm>

#include "settings/colour_table.h"
#include "settings/user_settings.h"

QColor tableColour(int index)
{
  return QColor::fromRgb(static_cast<QRgb>(colourRgb(index)));
}

// Without a positive column width in the settings, a cell is as wide as the font's '0', and at
// least one pixel.
OwnerDrawnDelegate::OwnerDrawnDelegate(const QFont& font, int itemCharacters, QObject* parent)
    : QStyledItemDelegate(parent), m_font(font), m_metrics(font), m_itemCharacters(itemCharacters),
      m_cellWidth(UserSettings.columnWidth > 0 ? UserSettings.columnWidth
                                               : std::max(1, m_metrics.horizontalAdvance(QLatin1Char('0'))))
{
}

QSize OwnerDrawnDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
  return QSize(2 * RowMargin + m_itemCharacters * m_cellWidth, m_metrics.height());
}

void OwnerDrawnDelegate::drawCells(QPainter* painter, const QRect& rect, QStringView glyphs, int firstCell,
                                   const QColor& colour) const
{
  painter->setPen(colour);
  // Centres the font's height in the row: top 100, row 20, font 16 and ascent 12 give 100 + 2 + 12
  // = 114.
  const int baseline = rect.top() + (rect.height() - m_metrics.height()) / 2 + m_metrics.ascent();
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i] == QLatin1Char(' '))
      continue;
    const int x = rect.left() + RowMargin + (firstCell + static_cast<int>(i)) * m_cellWidth;
    painter->drawText(QPoint(x, baseline), QString(glyphs[i]));
  }
}

void OwnerDrawnDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  const QRect rect = option.rect;
  painter->save();
  painter->fillRect(rect, tableColour(0));
  painter->setFont(m_font);
  drawRow(painter, rect, index.row());
  // The chosen item is shown inverted, as the host's list shows an item it did not draw.
  if (option.state & QStyle::State_Selected) {
    // Difference with white turns each channel c into 255 - c, so 32 becomes 223; it must follow
    // drawRow to invert the text too.
    painter->setCompositionMode(QPainter::CompositionMode_Difference);
    painter->fillRect(rect, Qt::white);
  }
  painter->restore();
}

void setUpOwnerDrawnList(QListView* list, QAbstractItemModel* model, QStyledItemDelegate* delegate)
{
  list->setModel(model);
  list->setItemDelegate(delegate);
  // Holds because sizeHint ignores the index.
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

std::optional<int> chosenRow(const QListView* list)
{
  const QModelIndex current = list->currentIndex();
  // The current row can be deselected and still be current.
  if (current.isValid() && list->selectionModel()->isSelected(current))
    return current.row();
  return std::nullopt;
}
