#include "tools/qt/allocate_name_model.h"

#include <QFile>

void AllocateNameModel::setNames(std::vector<std::string> names)
{
  beginResetModel();
  m_names = std::move(names);
  endResetModel();
}

void AllocateNameModel::setNote(const QString& note)
{
  beginResetModel();
  m_note = note;
  endResetModel();
}

int AllocateNameModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(m_names.size()) + (m_note.isEmpty() ? 0 : 1);
}

Qt::ItemFlags AllocateNameModel::flags(const QModelIndex& index) const
{
  if (index.isValid() && static_cast<size_t>(index.row()) >= m_names.size())
    return Qt::NoItemFlags;
  return QAbstractListModel::flags(index);
}

QVariant AllocateNameModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
    return {};
  if (static_cast<size_t>(index.row()) >= m_names.size())
    return m_note;
  const std::string& bytes = m_names[static_cast<size_t>(index.row())];
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
