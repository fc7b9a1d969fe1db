#include "language/qt/command_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "document/document_host.h"
#include "document/view_slot.h"
#include "language/locate_command.h"
#include "language/locate_history.h"
#include "language/locate_string.h"
#include "language/navigation_host.h"
#include "language/qt/view_repaint.h"
#include "settings/layout_state.h"
#include "settings/qt/record_text.h"
#include "settings/text_encoding.h"

namespace {

// The view that last had the focus, when it is still a view.
ViewSlot* activeSlot()
{
  // The slot is looked up from the window handle at each call, because the dialog is modeless and
  // views can come and go while it is open.
  const std::optional<int> slot = slotOfClient(Layout.ActiveView);
  return slot ? &ViewSlots[*slot] : nullptr;
}

// A field's text as the bytes the active view shows as those characters, 31 at most, cut after
// the last whole character that fits; nothing when a character cannot be written in the view's
// encoding (`refused` receives it): a search or a replacement never stands a '?' for it.
std::optional<std::string> bytesOf(const QString& text, char32_t& refused)
{
  const ViewSlot* slot = activeSlot();
  const TextEncoding encoding = slot != nullptr ? slot->textEncoding() : TextEncoding::Cp437;
  std::string bytes;
  for (const uint code : text.toUcs4()) {
    const char32_t character = code;
    const QString one = QString::fromUcs4(&character, 1);
    const std::optional<std::string> piece = recordBytes(QStringView(one), encoding, &refused);
    if (!piece)
      return std::nullopt;
    if (bytes.size() + piece->size() > static_cast<size_t>(CommandTextLength))
      break;
    bytes += *piece;
  }
  return bytes;
}

// Tells the user which character the view's encoding cannot hold.
void refuse(char32_t refused, const ViewSlot* slot)
{
  if (DocumentHost* host = navigationHost())
    host->infoBox(refusedCharacterMessage(refused, slot != nullptr ? slot->textEncoding() : TextEncoding::Cp437),
                  RefusedCharacterTitle);
}

QPushButton* button(const char* id, const QString& text, QWidget* parent)
{
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(id));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
  // whichever one has the focus. With this off, Enter stays with Locate, the default button.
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

std::optional<std::string> CommandDialog::typedText(char32_t& refused) const
{
  return bytesOf(m_argument->currentText(), refused);
}

std::optional<std::string> CommandDialog::replacementText(char32_t& refused) const
{
  return bytesOf(m_replacement->text(), refused);
}

namespace {

// Carries out a command's outcome. The slot may be null, in which case there is nothing to
// repaint. Closing comes last because it hands the dialog over for deletion; after a successful
// Goto both steps run.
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
  char32_t refused = 0;
  const std::optional<std::string> text = typedText(refused);
  if (!text)
    return refuse(refused, slot);
  follow(*this, commandLocate(*text, slot), slot);
}

void CommandDialog::replace()
{
  ViewSlot* slot = activeSlot();
  char32_t refused = 0;
  const std::optional<std::string> text = typedText(refused);
  const std::optional<std::string> replacement = text ? replacementText(refused) : std::nullopt;
  if (!replacement)
    return refuse(refused, slot);
  follow(*this, commandReplace(*text, *replacement, slot), slot);
}

void CommandDialog::goTo()
{
  ViewSlot* slot = activeSlot();
  // Goto reads the number up to the first character that is not a digit: what follows the
  // first character past ASCII is never read, so no encoding can refuse it.
  QString typed = m_argument->currentText();
  for (qsizetype i = 0; i < typed.size(); ++i)
    if (typed.at(i).unicode() >= 0x80) {
      typed.truncate(i);
      break;
    }
  char32_t refused = 0;
  const CommandOutcome outcome = commandGoto(bytesOf(typed, refused).value_or(std::string()), slot);
  // Goto has gone back to Normal mode: a dialog that stays open shows the mode the next search
  // uses.
  showMode();
  follow(*this, outcome, slot);
}
