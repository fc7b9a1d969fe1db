#pragma once
// The owner-drawn lists of the navigation dialogs: one row a record, drawn in the view's font and
// colours on the background colour, the chosen row inverted. A dialog says how one row's text is
// made and what it draws over the background; the rest is shared here.

#include <QAbstractListModel>
#include <QFont>
#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <vector>

class QListView;

// Colour `index` of the colour table.
QColor tableColour(int index);

// A dialog's items as a list model: a large file has hundreds of thousands of them, more than list
// widgets hold well. The items stay the dialog's; the model only reads them. A list other than a
// vector gives its size() and its i-th Item through [].
template <typename Item, typename List = std::vector<Item>>
class OwnerDrawnListModel : public QAbstractListModel {
public:
  using TextOf = std::function<QString(const Item&)>;

  OwnerDrawnListModel(const List& items, TextOf textOf, QObject* parent)
      : QAbstractListModel(parent), m_items(items), m_textOf(std::move(textOf))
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
    return m_textOf(m_items[static_cast<size_t>(index.row())]);
  }

private:
  const List& m_items;
  TextOf m_textOf;
};

// Draws a row as the program's owner-drawn list does: the background, then what drawRow draws in
// the list's font, then the inversion of a chosen row. Every row is `itemCharacters` cells wide.
class OwnerDrawnDelegate : public QStyledItemDelegate {
public:
  OwnerDrawnDelegate(const QFont& font, int itemCharacters, QObject* parent);

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Pixels left of a row's first cell.
  static constexpr int RowMargin = 2;
  // The width of a cell: the view's column grid, whatever the font's own advance.
  int cellWidth() const { return m_cellWidth; }

protected:
  // Draws the text of row `row` into `rect`; the painter has the list's font already.
  virtual void drawRow(QPainter* painter, const QRect& rect, int row) const = 0;

  // Draws `glyphs` one a cell from cell `firstCell` (from 0) of the row in `rect`, on the row's
  // baseline, as the view draws a record's characters: each in its own column whatever glyph
  // the font, or a font standing in for it, has for it.
  void drawCells(QPainter* painter, const QRect& rect, QStringView glyphs, int firstCell, const QColor& colour) const;

private:
  QFont m_font;
  QFontMetrics m_metrics;
  int m_itemCharacters;
  int m_cellWidth;
};

// Gives `list` its model and delegate and makes it a single-choice, read-only list of rows of one
// height.
void setUpOwnerDrawnList(QListView* list, QAbstractItemModel* model, QStyledItemDelegate* delegate);

// The row chosen in `list`: its current row, when that is selected.
std::optional<int> chosenRow(const QListView* list);
