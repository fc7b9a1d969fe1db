#pragma once
// The wait for a printer port that takes its bytes slowly or not at all: the window goes on
// painting, and after a moment a small window says where the printing goes and offers Cancel
// (Escape and closing it cancel too). Nothing else takes input while the printing waits.

#include <QDialog>
#include <QElapsedTimer>

#include <memory>

class InputGuard;

class PrintProgress : public QDialog {
  Q_OBJECT
public:
  // How long the port may hold the printing up before the window shows.
  static constexpr int ShowAfterMs = 500;

  PrintProgress(const QString& where, QWidget* owner);
  ~PrintProgress() override;

  // The port's wait (PortWait): lets the event loop run, waits a little for `fd` to take bytes
  // again and shows the window once the printing has waited long enough; false once cancelled.
  bool wait(int fd);
  bool cancelled() const { return m_cancelled; }

  void reject() override;

private:
  std::unique_ptr<InputGuard> m_guard;
  QElapsedTimer m_waiting;
  bool m_cancelled = false;
};
