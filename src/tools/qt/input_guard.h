#pragma once
// The user's input while the program waits for something (a child program, a printer): what the
// input window, and what it opened, is given goes through; anything else is refused at once.
// Refused, not held: a loop that only postponed input would replay a click on a close button
// once the wait has ended. Installed for the guard's lifetime on the whole application.

#include <QObject>
#include <QPointer>
#include <QWidget>

class InputGuard : public QObject {
public:
  explicit InputGuard(QWidget* inputWindow);
  ~InputGuard() override;

protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

private:
  static bool isInput(const QEvent* event);
  bool takesInput(QObject* receiver) const;

  QPointer<QWidget> m_inputWindow;
};
