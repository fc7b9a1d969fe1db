/*
 * Asks, before a modified file's view is given up, whether to go on, and returns one of two
 * answers. ask() builds the prompt on the stack and blocks in exec(); each button ends that loop
 * through done() with its own code, which ask() then reduces to continue or cancel.
 */
#include "document/qt/modified_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/qt/pictures.h"
#include "settings/qt/window_services.h"
#include "document/document_host.h"

ModifiedPrompt::ModifiedPrompt(const QString& fileName, QWidget* owner) : QDialog(owner)
{
  setWindowTitle(QStringLiteral("Tavix"));
  setObjectName(QStringLiteral("220"));
  auto* layout = new QVBoxLayout(this);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("221"));
  picture->setPixmap(loadPicture(281, QSize(48, 48)));
  layout->addWidget(picture, 0, Qt::AlignHCenter);

  auto* name = new QLabel(fileName, this);
  name->setObjectName(QStringLiteral("224"));
  name->setAlignment(Qt::AlignCenter);
  // A file name may hold characters that look like markup; as plain text, a name such as "<b>x" is
  // shown as it is.
  name->setTextFormat(Qt::PlainText);
  name->setWordWrap(true);
  layout->addWidget(name);

  auto* what = new QLabel(QStringLiteral("has been modified !"), this);
  what->setObjectName(QStringLiteral("225"));
  what->setAlignment(Qt::AlignCenter);
  layout->addWidget(what);

  auto* buttons = new QHBoxLayout;
  auto* proceed = new QPushButton(QStringLiteral("CONTINUE"), this);
  proceed->setObjectName(QStringLiteral("223"));
  proceed->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("CANCEL"), this);
  cancel->setObjectName(QStringLiteral("222"));
  buttons->addWidget(proceed);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  connect(proceed, &QPushButton::clicked, this, [this] { done(PromptContinue); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(PromptCancel); });
}

// Centring waits until the dialog is being shown, after the base class has handled the event,
// rather than in the constructor, where the layout has not yet settled its size.
void ModifiedPrompt::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  CentreOnScreen(this);
}

int ModifiedPrompt::ask(const QString& fileName, QWidget* owner)
{
  ModifiedPrompt prompt(fileName, owner);
  const int answer = prompt.exec();
  // Escape or the close button must not throw the user's changes away: they keep the view.
  return answer == PromptContinue ? PromptContinue : PromptCancel;
}
