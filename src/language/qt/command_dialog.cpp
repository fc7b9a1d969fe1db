#include "language/qt/command_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "document/view_slot.h"
#include "language/locate_command.h"
#include "language/locate_history.h"
#include "language/locate_string.h"
#include "language/qt/view_repaint.h"
#include "settings/layout_state.h"
#include "settings/qt/record_text.h"

namespace {

// The view that last had the focus, when it is still a view.
ViewSlot* activeSlot()
{
  const std::optional<int> slot = slotOfClient(Layout.ActiveView);
  return slot ? &ViewSlots[*slot] : nullptr;
}

// A field's text as the bytes the active view shows as those characters, 31 at most. In a view
// whose characters may take several bytes the text is cut after the last whole character that
// fits; a character the view cannot show is one no record holds, and stays a '?'.
std::string bytesOf(const QString& text)
{
  const ViewSlot* slot = activeSlot();
  if (slot == nullptr || slot->textEncoding() == TextEncoding::Cp437)
    return recordBytes(QStringView(text).left(CommandTextLength));
  std::string bytes;
  for (const uint code : text.toUcs4()) {
    const char32_t character = code;
    const QString one = QString::fromUcs4(&character, 1);
    const std::string piece = recordBytes(QStringView(one), slot->textEncoding()).value_or("?");
    if (bytes.size() + piece.size() > static_cast<size_t>(CommandTextLength))
      break;
    bytes += piece;
  }
  return bytes;
}

QPushButton* button(const char* id, const QString& text, QWidget* parent)
{
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(id));
  b->setAutoDefault(false);
  return b;
}

} // namespace

CommandDialog::CommandDialog(QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("301"));
  setWindowTitle(QStringLiteral("Command"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  auto* argumentLabel = new QLabel(QStringLiteral("Enter search argument"), this);
  argumentLabel->setObjectName(QStringLiteral("308"));
  m_argument = new QComboBox(this);
  m_argument->setObjectName(QStringLiteral("302"));
  m_argument->setEditable(true);
  // The list is the history as it was when the dialog opened; what is typed does not join it.
  m_argument->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& text : LocateHistory.sorted())
    m_argument->addItem(activeSlot() != nullptr ? recordText(text, activeSlot()->textEncoding()) : recordText(text));
  m_argument->setCurrentIndex(-1);
  m_argument->clearEditText();
  argumentLabel->setBuddy(m_argument);

  auto* replacementLabel = new QLabel(QStringLiteral("Replacement text"), this);
  replacementLabel->setObjectName(QStringLiteral("312"));
  m_replacement = new QLineEdit(this);
  m_replacement->setObjectName(QStringLiteral("311"));
  replacementLabel->setBuddy(m_replacement);

  QPushButton* locateButton = button("303", QStringLiteral("Locate"), this);
  locateButton->setDefault(true);
  QPushButton* gotoButton = button("307", QStringLiteral("Goto"), this);
  QPushButton* replaceButton = button("310", QStringLiteral("Replace"), this);
  QPushButton* cancelButton = button("304", QStringLiteral("Cancel"), this);

  m_normal = new QRadioButton(QStringLiteral("Normal"), this);
  m_normal->setObjectName(QStringLiteral("309"));
  m_caseSensitive = new QRadioButton(QStringLiteral("Case sensitive"), this);
  m_caseSensitive->setObjectName(QStringLiteral("305"));
  m_columnOne = new QRadioButton(QStringLiteral("Column One"), this);
  m_columnOne->setObjectName(QStringLiteral("306"));
  showMode();

  auto* fields = new QGridLayout;
  fields->addWidget(argumentLabel, 0, 0);
  fields->addWidget(m_argument, 0, 1);
  fields->addWidget(replacementLabel, 1, 0);
  fields->addWidget(m_replacement, 1, 1);
  fields->setColumnMinimumWidth(1, 240);
  auto* modes = new QHBoxLayout;
  modes->addWidget(m_normal);
  modes->addWidget(m_caseSensitive);
  modes->addWidget(m_columnOne);
  modes->addStretch();
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {locateButton, gotoButton, replaceButton, cancelButton})
    buttons->addWidget(b);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(modes);
  layout->addLayout(buttons);

  // The modes change when a choice is clicked, not when the dialog sets its checks.
  connect(m_normal, &QRadioButton::clicked, this, [] { setLocateMode(LocateMode::Normal); });
  connect(m_caseSensitive, &QRadioButton::clicked, this, [] { setLocateMode(LocateMode::CaseSensitive); });
  connect(m_columnOne, &QRadioButton::clicked, this, [] { setLocateMode(LocateMode::ColumnOne); });
  connect(locateButton, &QPushButton::clicked, this, &CommandDialog::locate);
  connect(gotoButton, &QPushButton::clicked, this, &CommandDialog::goTo);
  connect(replaceButton, &QPushButton::clicked, this, &CommandDialog::replace);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  m_argument->setFocus();
}

void CommandDialog::showMode()
{
  m_normal->setChecked(true);
  if (LocateString.caseSensitive)
    m_caseSensitive->setChecked(true);
  if (LocateString.columnOne)
    m_columnOne->setChecked(true);
}

std::string CommandDialog::typedText() const
{
  return bytesOf(m_argument->currentText());
}

std::string CommandDialog::replacementText() const
{
  return bytesOf(m_replacement->text());
}

namespace {

void follow(QDialog& dialog, CommandOutcome outcome, ViewSlot* slot)
{
  if (outcome.repaint && slot != nullptr)
    repaintView(slot->client);
  if (outcome.endDialog)
    dialog.close();
}

} // namespace

void CommandDialog::locate()
{
  ViewSlot* slot = activeSlot();
  follow(*this, commandLocate(typedText(), slot), slot);
}

void CommandDialog::replace()
{
  ViewSlot* slot = activeSlot();
  follow(*this, commandReplace(typedText(), replacementText(), slot), slot);
}

void CommandDialog::goTo()
{
  ViewSlot* slot = activeSlot();
  const CommandOutcome outcome = commandGoto(typedText(), slot);
  // Goto has gone back to Normal mode: a dialog that stays open shows the mode the next search
  // uses.
  showMode();
  follow(*this, outcome, slot);
}
