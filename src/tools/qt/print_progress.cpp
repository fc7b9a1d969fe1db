/*
 * Keeps the program responsive while a printer port holds back a job. The dialog is built hidden,
 * and wait() is meant to be called again and again: each call runs the pending events, then polls
 * the port briefly. Cancelling goes through reject(), which sets the flag that wait() reports as
 * false.
 */
#include "tools/qt/print_progress.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <poll.h>

#include "settings/qt/window_services.h"
#include "tools/qt/input_guard.h"

namespace {

// A turn of the event loop between two looks at the port: short enough that Cancel answers at
// once, long enough that the wait costs nothing.
constexpr int LookEveryMs = 20;

} // namespace

PrintProgress::PrintProgress(const QString& where, QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("printProgress"));
  setWindowTitle(QStringLiteral("Print"));
  auto* text = new QLabel(QStringLiteral("Printing to %1 ...").arg(where), this);
  text->setObjectName(QStringLiteral("printProgressText"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("printProgressCancel"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(cancel, 0, Qt::AlignRight);
  connect(cancel, &QPushButton::clicked, this, &PrintProgress::reject);
  m_guard = std::make_unique<InputGuard>(this);
}

PrintProgress::~PrintProgress() = default;

bool PrintProgress::wait(int fd)
{
  // The clock starts at the first wait, not at construction, and runs on across later calls.
  if (!m_waiting.isValid())
    m_waiting.start();
  if (!isVisible() && m_waiting.elapsed() >= ShowAfterMs)
    CentreOnScreen(this);
  QApplication::processEvents(QEventLoop::AllEvents);
  // The events just handled may have cancelled; leaving here spares another 20 ms poll.
  if (m_cancelled)
    return false;
  // The poll's result is ignored, so true means "try again", not that the port is ready.
  pollfd port{fd, POLLOUT, 0};
  ::poll(&port, 1, LookEveryMs);
  return !m_cancelled;
}

void PrintProgress::reject()
{
  m_cancelled = true;
  QDialog::reject();
}
