/*
 * Offers the active view's file name for editing and passes the chosen name to saveActiveView. The
 * constructor keeps the decoded name beside the field, so that save() can tell an untouched name
 * from a typed one and choose between the original bytes and a fresh encoding. Both steps look up
 * ActiveView when they run.
 */
#include "document/qt/save_file_dialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "document/save_file.h"
#include "settings/layout_state.h"

namespace {

// The file name ActiveView shows, exactly as it was opened; empty when there is no view.
std::string_view activeFileName()
{
  const std::optional<int> index = slotOfClient(Layout.ActiveView);
  return index ? ViewSlots[*index].fileName() : std::string_view();
}

} // namespace

SaveFileDialog::SaveFileDialog(DocumentHost& host, QWidget* owner) : QDialog(owner), m_host(host)
{
  setObjectName(QStringLiteral("1250"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The title shows the current directory, which is where a name without a path leads.
  setWindowTitle(QStringLiteral("Save file in - ") + QDir::toNativeSeparators(QDir::currentPath()));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("File name"), this);
  label->setObjectName(QStringLiteral("102"));
  layout->addWidget(label);
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("1251"));
  const std::string_view name = activeFileName();
  m_offered = QString::fromLocal8Bit(name.data(), static_cast<qsizetype>(name.size()));
  m_name->setText(m_offered);
  m_name->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60);
  layout->addWidget(m_name);

  auto* buttons = new QHBoxLayout;
  auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
  saveButton->setObjectName(QStringLiteral("1253"));
  saveButton->setDefault(true);
  auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("1252"));
  buttons->addWidget(saveButton);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);

  connect(saveButton, &QPushButton::clicked, this, &SaveFileDialog::save);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::close);
  m_name->setFocus();
}

void SaveFileDialog::save()
{
  // A name that is not text in the locale cannot come back from the field: unchanged, the
  // view's own bytes are used.
  const QString typed = m_name->text();
  // For example, in a UTF-8 locale the single byte E9 decodes to a replacement character, which
  // would encode as EF BF BD and name another file. The bytes are copied into a string, so the
  // name does not depend on the slot's storage during the save.
  const std::string name = typed == m_offered ? std::string(activeFileName()) : typed.toLocal8Bit().toStdString();
  // With an empty name nothing is written, and the dialog closes all the same.
  if (!name.empty())
    saveActiveView(name, m_host);
  close();
}
