/*
 * Builds the modeless print dialog and carries out the printing. The constructor presets the
 * record range from the active view's marked area. print() looks the active view up again, turns
 * the two field texts into a PrintRange and hands it to printRecords, with a PrintProgress to do
 * the waiting. The outcome, an opened flag and an errno value, decides which message is shown, if
 * any, before the dialog closes.
 */
#include "tools/qt/print_dialog.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>

#include "document/document_host.h"
#include "document/view_slot.h"
#include "settings/layout_state.h"
#include "settings/printer_port.h"
#include "tools/print_range.h"
#include "tools/qt/print_progress.h"

namespace {

// The port choice: "LPT1" to "LPT3", picked with the arrows only.
class PortSpinBox : public QSpinBox {
public:
  explicit PortSpinBox(QWidget* parent) : QSpinBox(parent)
  {
    setRange(1, 3);
    // Stepping up from LPT3 gives LPT1, and down from LPT1 gives LPT3.
    setWrapping(true);
    lineEdit()->setReadOnly(true);
    lineEdit()->setMaxLength(4);
  }

protected:
  QString textFromValue(int value) const override { return QStringLiteral("LPT%1").arg(value); }
  // Text that names no port counts as port 1, which keeps the value in range. The bytes stay in a
  // named local because the string_view only points into them.
  int valueFromText(const QString& text) const override
  {
    const QByteArray name = text.toLatin1();
    return printerPortNumber(std::string_view(name.constData(), static_cast<size_t>(name.size()))).value_or(1);
  }
  QValidator::State validate(QString& text, int&) const override
  {
    return printerPortNumber(text.toStdString()) ? QValidator::Acceptable : QValidator::Invalid;
  }
};

// Points into ViewSlots itself, not at a copy; null when the active view has no slot.
ViewSlot* activeSlot()
{
  const std::optional<int> slot = slotOfClient(Layout.ActiveView);
  return slot ? &ViewSlots[*slot] : nullptr;
}

std::string latin1(const QString& text)
{
  return text.toLatin1().toStdString();
}

} // namespace

PrintDialog::PrintDialog(DocumentHost& host, QWidget* owner) : QDialog(owner), m_host(host)
{
  setObjectName(QStringLiteral("840"));
  setWindowTitle(QStringLiteral("Print"));
  // Closing deletes the object, so it has to be created with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  m_port = new PortSpinBox(this);
  m_port->setObjectName(QStringLiteral("841"));
  m_port->setValue(1);
  auto* startLabel = new QLabel(QStringLiteral("Start record"), this);
  startLabel->setObjectName(QStringLiteral("806"));
  m_start = new QLineEdit(QStringLiteral("1"), this);
  m_start->setObjectName(QStringLiteral("844"));
  auto* endLabel = new QLabel(QStringLiteral("End record"), this);
  endLabel->setObjectName(QStringLiteral("807"));
  m_end = new QLineEdit(QStringLiteral("*"), this);
  m_end->setObjectName(QStringLiteral("845"));
  auto* printButton = new QPushButton(QStringLiteral("Print"), this);
  printButton->setObjectName(QStringLiteral("842"));
  printButton->setDefault(true);
  auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("843"));
  // Cancel never becomes the default button, so Return presses Print even while Cancel has the
  // focus.
  cancelButton->setAutoDefault(false);

  auto* fields = new QGridLayout;
  fields->addWidget(m_port, 0, 0, 1, 2);
  fields->addWidget(startLabel, 1, 0);
  fields->addWidget(m_start, 1, 1);
  fields->addWidget(endLabel, 2, 0);
  fields->addWidget(m_end, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(printButton);
  buttons->addWidget(cancelButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  // A select area presets the range, its record numbers whole however large; an area within one
  // record presets that record. A click marks no area, and leaves the whole file.
  const auto selected = [](const ViewSlot& slot) {
    // Marks 4 to 9 are an area; 4 to 4 is one only with AreaMarked set; a negative markRecord is
    // none.
    return slot.markRecord >= 0 &&
           (slot.markRecord < slot.markEndRecord || (slot.has(AreaMarked) && slot.markRecord == slot.markEndRecord));
  };
  if (const ViewSlot* slot = activeSlot(); slot && selected(*slot)) {
    m_start->setText(QString::fromStdString(printFieldText(slot->markRecord)));
    m_end->setText(QString::fromStdString(printFieldText(slot->markEndRecord)));
  }

  connect(printButton, &QPushButton::clicked, this, &PrintDialog::print);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintDialog::print()
{
  const int port = m_port->value();
  const std::string portName = "LPT" + std::to_string(port);
  // Another view may have become active since the dialog opened: the fields keep their text but
  // apply to this view's record count. Without a view nothing is printed.
  if (const ViewSlot* slot = activeSlot()) {
    const PrintRange range = printRangeOf(latin1(m_start->text()), latin1(m_end->text()), slot->recordCount);
    const std::string device = printerPortPath(port);
    // The dialog goes before the printing starts: while a slow printer is waited for, only the
    // wait's own window takes input.
    hide();
    // Owned by the dialog's parent, as the dialog itself is hidden by now.
    PrintProgress progress(QString::fromStdString(portName) + " (" + QFile::decodeName(device.c_str()) + ")",
                           parentWidget());
    const PrintOutcome outcome =
        printRecords(*slot, range, device, [&progress](int fd) { return progress.wait(fd); });
    // A failed open has its own text, so it is tested first. ECANCELED must come before the
    // general error test, or giving up would be reported as a failure.
    if (!outcome.opened)
      m_host.infoBox(printerOpenFailureText(port, device, outcome.error), PrinterMessageTitle);
    else if (outcome.error == ECANCELED)
      ; // the user gave it up: nothing to tell
    else if (outcome.error != 0)
      m_host.infoBox("Can not print to " + portName + " (" + device + "):\n" + std::strerror(outcome.error), "Print");
  }
  // Reached after failures too, so another try needs a new dialog.
  accept();
}
