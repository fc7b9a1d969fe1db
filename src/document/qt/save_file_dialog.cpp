#include "document/qt/save_file_dialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "document/document_host.h"
#include "document/save_file.h"
#include "settings/layout_state.h"

SaveFileDialog::SaveFileDialog(DocumentHost& host, QWidget* owner) : QDialog(owner), m_host(host)
{
  setObjectName(QStringLiteral("1250"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Save file in - ") + QDir::toNativeSeparators(QDir::currentPath()));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("File name"), this);
  label->setObjectName(QStringLiteral("102"));
  layout->addWidget(label);
  m_name = new QLineEdit(this);
  m_name->setObjectName(QStringLiteral("1251"));
  // The dialog is modeless: the user may move to another view before pressing Save, and the
  // name in the field is still this view's.
  if (slotOfClient(Layout.ActiveView)) {
    m_view = static_cast<QWidget*>(Layout.ActiveView);
    m_forView = true;
  }
  const std::optional<int> index = viewSlot();
  const std::string_view name = index ? ViewSlots[*index].fileName() : std::string_view();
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

std::optional<int> SaveFileDialog::viewSlot() const
{
  // A freed slot may hold a new view whose client lies where the old one did: the guard tells.
  return m_view.isNull() ? std::nullopt : slotOfClient(m_view.data());
}

void SaveFileDialog::save()
{
  const std::optional<int> index = viewSlot();
  if (!index) {
    if (m_forView)
      m_host.infoBox(ViewClosedText, "Tavix");
    close();
    return;
  }
  // A name that is not text in the locale cannot come back from the field: unchanged, the
  // view's own bytes are used.
  const QString typed = m_name->text();
  const std::string name =
      typed == m_offered ? std::string(ViewSlots[*index].filePath()) : typed.toLocal8Bit().toStdString();
  if (!name.empty())
    saveView(*index, name, m_host);
  close();
}
