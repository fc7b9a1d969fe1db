#pragma once
// The XREF Window: every record of a view that references the isolated label, with its record
// number and the label highlighted; GoTo, Enter or a double click makes the chosen record the
// top record of the active view. The list is built once, when the dialog opens.

#include <QDialog>
#include <QFont>

#include "language/cross_reference.h"

class QListView;
class QAbstractItemModel;

class XrefDialog : public QDialog {
  Q_OBJECT
public:
  // Lists the references of IsolatedLabel in the view of slot `slotIndex` (none when the slot
  // is not a view), drawn in `viewFont`.
  XrefDialog(int slotIndex, const QFont& viewFont, QWidget* owner = nullptr);
  ~XrefDialog() override;

  const XrefItems& items() const { return m_items; }

  // A dialog whose list ran out of memory is never shown.
  void setVisible(bool visible) override;

private:
  bool m_outOfMemory = false;
  void goTo();

  XrefItems m_items;
  QListView* m_list;
  QAbstractItemModel* m_model;
};
