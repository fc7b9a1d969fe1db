#include "language/qt/long_work_progress.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>

namespace {

constexpr int ProgressSteps = 1000;

int Delay = LongWorkProgress::ShowAfterMs;

} // namespace

void LongWorkProgress::setDelay(int showAfterMs)
{
  Delay = showAfterMs < 0 ? ShowAfterMs : showAfterMs;
}

LongWorkProgress::LongWorkProgress(QWidget* owner, const QString& label, int showAfterMs)
    : m_owner(owner), m_label(label), m_showAfterMs(showAfterMs < 0 ? Delay : showAfterMs)
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_clock.start();
}

LongWorkProgress::~LongWorkProgress()
{
  delete m_dialog;
  QApplication::restoreOverrideCursor();
}

bool LongWorkProgress::report(int64_t done, int64_t total)
{
  if (m_dialog == nullptr) {
    if (m_clock.elapsed() < m_showAfterMs)
      return true;
    m_dialog = new QProgressDialog(m_label, QString(), 0, ProgressSteps, m_owner);
    m_dialog->setObjectName(QStringLiteral("progress"));
    m_dialog->setWindowTitle(QStringLiteral("Tavix"));
    // The work reads the records it walks: nothing may change them until it ends, so the
    // dialog keeps input from every other window.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->show();
  }
  m_dialog->setValue(total > 0 ? static_cast<int>(std::min<int64_t>(done, total) * ProgressSteps / total) : 0);
  // Painting and the window system's own events go on; input waits for the work to end.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return true;
}
