#pragma once
// The Save File dialog: the active view's file name in an entry field; "Save" writes the view's
// records under the name in the field.

#include <QDialog>

class DocumentHost;
class QLineEdit;

class SaveFileDialog : public QDialog {
  Q_OBJECT
public:
  // Offers the file name of ActiveView; messages of a failed save go to `host`.
  explicit SaveFileDialog(DocumentHost& host, QWidget* owner = nullptr);

private:
  void save();

  DocumentHost& m_host;
  QLineEdit* m_name;
  QString m_offered;  // the name as offered, which stands for the view's own name bytes
};
