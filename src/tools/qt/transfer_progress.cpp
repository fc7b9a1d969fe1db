/*
 * Runs the transfer program and returns its result together with the tail of its output. run()
 * sets the label, arms a timer that may show the dialog, and hands over to the child until it
 * ends. Cancelling only asks the child to stop; control still comes back through run(), which
 * hides the window.
 */
#include "tools/qt/transfer_progress.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "tools/transfer_output_tail.h"
#include "tools/transfer_request.h"

namespace {

// Only the label uses this decoded text; the child is given the original bytes.
QString textOf(const std::string& bytes)
{
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace

TransferProgress::TransferProgress(QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("TransferProgress"));
  setWindowTitle(QStringLiteral("Transfer"));
  setModal(false);
  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("command"));
  auto* busy = new QProgressBar(this);
  // The program tells nothing of how far it is: the bar only shows that it still runs.
  busy->setRange(0, 0);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("cancel"));
  // Otherwise Enter in the dialog would press Cancel.
  cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(busy);
  layout->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &TransferProgress::reject);
  m_child.setInputWindow(this);
}

TransferProgress::~TransferProgress() = default;

ChildResult TransferProgress::run(const TransferRequest& request, std::string& lastLines)
{
  QString command = textOf(request.program);
  // Words are joined without quoting, so an argument containing a space reads as two in the label.
  for (const std::string& word : request.arguments)
    command += QLatin1Char(' ') + textOf(word);
  findChild<QLabel*>(QStringLiteral("command"))->setText(QStringLiteral("Running %1").arg(command));

  QTimer showing;
  showing.setSingleShot(true);
  connect(&showing, &QTimer::timeout, this, [this] {
    show();
    raise();
    activateWindow();
  });
  showing.start(ShowAfterMs);
  TransferOutputTail tail;
  const ChildResult result =
      m_child.run(request.program, request.arguments, std::string(),
                  [&](ChildProgram::Channel, const char* data, std::size_t size) { tail.add(data, size); });
  // A run that ends within 500 ms stops the timer before it fires, so no window flashes up.
  showing.stop();
  hide();
  // The tail is handed over whatever the result, a cancelled run included.
  lastLines = tail.lastLines();
  return result;
}

void TransferProgress::reject()
{
  // The window goes when the run has ended; run() hides it.
  m_child.cancel();
}
