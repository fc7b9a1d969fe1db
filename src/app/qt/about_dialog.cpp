/*
 * Builds a modeless window of fixed size whose pictures, text lines and button are stacked from
 * top to bottom in the order they join the layout. The labels and the button are children of the
 * dialog, which deletes them with itself.
 */
#include "app/qt/about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/qt/pictures.h"

namespace {

QLabel* pictureLabel(QWidget* parent, const char* id, int picture, const QSize& size)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(id));
  label->setPixmap(loadPicture(picture, size));
  // The label keeps the requested size whatever size the loaded picture has.
  label->setFixedSize(size);
  return label;
}

QLabel* textLine(QWidget* parent, const char* text)
{
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner)
{
  setObjectName(QStringLiteral("200"));
  setWindowTitle(QStringLiteral("About"));
  // Closing deletes the dialog, so it must be created with new, and a plain pointer to it is no
  // longer valid afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  m_topPicture = pictureLabel(this, "207", 280, QSize(64, 64));
  m_bottomPicture = pictureLabel(this, "206", 279, QSize(240, 48));
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("204"));
  ok->setDefault(true);
  // Accepting also counts as closing for the delete attribute set above.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  // Each picture sits in the middle of the dialog, whatever the width of the text lines.
  layout->addWidget(m_topPicture, 0, Qt::AlignHCenter);
  layout->addWidget(textLine(this, "Tavix V2.2 - Software analysis programme."));
  layout->addWidget(textLine(this, "A viewer and light editor for program source files."));
  layout->addWidget(textLine(this, "Free to use, copy and change; it comes with no warranty."));
  layout->addWidget(textLine(this, "Augustus MMDCCXLV AUC"));
  layout->addWidget(m_bottomPicture, 0, Qt::AlignHCenter);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  // Ties the dialog to the layout's size hint, so it fits the longest line and the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}
