#pragma once
// The Structure dialog: the recorded definitions, labels and calls of a view in record-number
// order, calls marked with an arrow. Enter or a double click makes the chosen record the top
// record of the active view and takes its name as the isolated label; Print writes the list to
// the printer port LPT1. The structure is recorded when the dialog opens, if the view has none.

#include <QDialog>
#include <QFont>

#include <vector>

#include "language/structure_item.h"

class QListView;
class QAbstractItemModel;

class StructureDialog : public QDialog {
  Q_OBJECT
public:
  // Lists the structure of the view of slot `slotIndex` (none when the slot is not a view or has
  // no records), drawn in `viewFont`.
  StructureDialog(int slotIndex, const QFont& viewFont, QWidget* owner = nullptr);
  ~StructureDialog() override;

  const std::vector<StructureItem>& items() const { return m_items; }

  // A dialog whose list ran out of memory is never shown.
  void setVisible(bool visible) override;

private:
  bool m_outOfMemory = false;
  void enter();
  void print();

  std::vector<StructureItem> m_items;
  QListView* m_list;
  QAbstractItemModel* m_model;
};
