#pragma once
// The About dialog (200): the program's name and version between its two pictures.

#include <QDialog>

class QLabel;

class AboutDialog : public QDialog {
  Q_OBJECT
public:
  explicit AboutDialog(QWidget* owner);

private:
  QLabel* m_topPicture = nullptr;     // control 207, picture 280
  QLabel* m_bottomPicture = nullptr;  // control 206, picture 279
};
