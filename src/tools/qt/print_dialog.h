#pragma once
// The Print dialog: writes a range of the active view's records, as plain text, to one of the
// printer ports LPT1 to LPT3.

#include <QDialog>

class DocumentHost;
class QLineEdit;
class QSpinBox;

class PrintDialog : public QDialog {
  Q_OBJECT
public:
  // Start and End show the active view's select area when it has one, else "1" and "*". A port
  // that cannot be opened or written is told through `host`'s information box. Modeless;
  // deletes itself when closed.
  PrintDialog(DocumentHost& host, QWidget* owner);

  // Print (842): writes the records and closes the dialog.
  void print();

private:
  DocumentHost& m_host;
  QSpinBox* m_port = nullptr;
  QLineEdit* m_start = nullptr;
  QLineEdit* m_end = nullptr;
};
