#pragma once
// The Allocate dialog's Profile button, which draws itself: red on pale grey, white on red while
// it is the default button, half-toned white on dark red in a sunken edge while pressed, always
// in a red outline.

#include <QPushButton>

class AllocateProfileButton : public QPushButton {
  Q_OBJECT
public:
  explicit AllocateProfileButton(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};
