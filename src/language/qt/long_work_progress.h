#pragma once
// Long work done on the window thread: the wait pointer for as long as it runs and, once it has
// run for about half a second, a progress dialog, with the program's windows still painting.

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <cstdint>

class QWidget;

class LongWorkProgress {
public:
  static constexpr int ShowAfterMs = 500;

  // `showAfterMs` below 0: the program's delay, ShowAfterMs unless tests have set another.
  LongWorkProgress(QWidget* owner, const QString& label, int showAfterMs = -1);
  // Sets the program's delay (tests show the progress of short work with 0); below 0 restores it.
  static void setDelay(int showAfterMs);
  ~LongWorkProgress();
  LongWorkProgress(const LongWorkProgress&) = delete;
  LongWorkProgress& operator=(const LongWorkProgress&) = delete;

  // The work has done `done` of `total` steps. Always true: the work runs to its end.
  bool report(int64_t done, int64_t total);

  QProgressDialog* dialog() const { return m_dialog; }

private:
  QWidget* m_owner;
  QString m_label;
  int m_showAfterMs;
  QElapsedTimer m_clock;
  QPointer<QProgressDialog> m_dialog;
};
