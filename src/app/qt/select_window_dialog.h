#pragma once
// The Select Window dialog (900): one line per view slot, and the view chosen from it comes to
// the front.

#include <QDialog>

class QListWidget;

class SelectWindowDialog : public QDialog {
  Q_OBJECT
public:
  explicit SelectWindowDialog(QWidget* owner);

  QListWidget* list() const { return m_list; }

  // Empties the list and fills it with 16 lines, slot 0 first: a view's frame title, or a blank
  // for a free slot; selects the line of the active view.
  void fill();
  // "Select", Enter or a double click: shows and activates the view of the selected line (a
  // blank line activates nothing) and closes the dialog.
  void selectView();

private:
  QListWidget* m_list = nullptr;
};
