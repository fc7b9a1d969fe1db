#include "tools/qt/allocate_volume_spin_box.h"

#include <QDir>
#include <QLineEdit>
#include <QStorageInfo>

AllocateVolumeSpinBox::AllocateVolumeSpinBox(QWidget* parent) : QSpinBox(parent)
{
  setWrapping(true);
  setRange(0, 0);
  // Read-only as text, yet the arrows still spin; a read-only spin box would not step at all.
  lineEdit()->setReadOnly(true);
}

void AllocateVolumeSpinBox::setVolumes(const QStringList& mountPoints, int current)
{
  m_volumes = mountPoints;
  // Three volumes give 0 to 2; none gives 0 to 0, where the text is empty.
  setRange(0, std::max<int>(0, static_cast<int>(m_volumes.size()) - 1));
  setValue(current);
  // The same index may now name another mount point, so the text is written anew even if the value
  // is unchanged.
  lineEdit()->setText(textFromValue(value()));
}

QString AllocateVolumeSpinBox::currentVolume() const
{
  return value() >= 0 && value() < m_volumes.size() ? m_volumes.at(value()) : QString();
}

QStringList AllocateVolumeSpinBox::mountedVolumes(int* current)
{
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
      roots << volume.rootPath();
  // With no mount table to read (a chroot without /proc) nothing is listed and the current folder
  // lies on no known volume: the root stands for it, so there is always a volume to go to.
  QString here = QStorageInfo(QDir::currentPath()).rootPath();
  if (here.isEmpty())
    here = QStringLiteral("/");
  if (!roots.contains(here))
    roots << here;
  roots.sort();
  *current = std::max<int>(0, static_cast<int>(roots.indexOf(here)));
  return roots;
}

QSize AllocateVolumeSpinBox::sizeHint() const
{
  QSize size = QSpinBox::sizeHint();
  return size.boundedTo(QSize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 28, size.height()));
}

QSize AllocateVolumeSpinBox::minimumSizeHint() const
{
  QSize size = QSpinBox::minimumSizeHint();
  return size.boundedTo(QSize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 12, size.height()));
}

QString AllocateVolumeSpinBox::textFromValue(int value) const
{
  return value >= 0 && value < m_volumes.size() ? m_volumes.at(value) : QString();
}

int AllocateVolumeSpinBox::valueFromText(const QString& text) const
{
  return std::max<int>(0, static_cast<int>(m_volumes.indexOf(text)));
}

QValidator::State AllocateVolumeSpinBox::validate(QString& text, int&) const
{
  return m_volumes.contains(text) ? QValidator::Acceptable : QValidator::Invalid;
}
