#pragma once
// The Save File dialog: the active view's file name in an entry field; "Save" writes that view's
// records under the name in the field, whichever view is active by then.

#include <QDialog>
#include <QPointer>

#include <optional>

class DocumentHost;
class QLineEdit;

class SaveFileDialog : public QDialog {
  Q_OBJECT
public:
  // Offers the file name of ActiveView and saves that view; messages of a failed save go to `host`.
  explicit SaveFileDialog(DocumentHost& host, QWidget* owner = nullptr);

  // The text shown when the view the dialog was opened for has been closed before Save.
  static constexpr const char* ViewClosedText = "The view to save has been closed; nothing was saved.";

private:
  void save();
  // The slot of the view the dialog was opened for, while that view is open.
  std::optional<int> viewSlot() const;

  DocumentHost& m_host;
  QPointer<QWidget> m_view;  // the client of that view; null once it is destroyed
  bool m_forView = false;    // opened while a view was active
  QLineEdit* m_name;
  QString m_offered;  // the name as offered, which stands for the view's own name bytes
};
