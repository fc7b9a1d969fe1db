#pragma once
// The names of the Allocate dialog's file and directory lists, kept as the system's bytes so
// that a name opens as it was listed; converted to text only for the rows on show.

#include <QAbstractListModel>

#include <string>
#include <vector>

class AllocateNameModel : public QAbstractListModel {
  Q_OBJECT
public:
  using QAbstractListModel::QAbstractListModel;

  void setNames(std::vector<std::string> names);
  // A line shown after the names that is no name: it cannot be chosen or opened. Empty: none.
  void setNote(const QString& note);
  const std::string& name(int row) const { return m_names[static_cast<size_t>(row)]; }
  const std::vector<std::string>& names() const { return m_names; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  std::vector<std::string> m_names;
  QString m_note;
};
