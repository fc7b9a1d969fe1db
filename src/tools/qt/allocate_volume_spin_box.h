#pragma once
// The Allocate dialog's drive spin button. The mounted volumes stand in for drive letters: the
// button spins through their mount points and cannot be typed into.

#include <QSpinBox>
#include <QStringList>

class AllocateVolumeSpinBox : public QSpinBox {
  Q_OBJECT
public:
  explicit AllocateVolumeSpinBox(QWidget* parent = nullptr);

  // The volumes to spin through, in order, and the one shown.
  void setVolumes(const QStringList& mountPoints, int current);
  QStringList volumes() const { return m_volumes; }
  // The mount point shown; empty when there are no volumes.
  QString currentVolume() const;

  // The mount points of the mounted volumes that are ready, sorted, and the index of the one
  // holding the current directory (added when the system did not list it).
  static QStringList mountedVolumes(int* current);

  // As wide as a mount point of common length: a long one scrolls inside, never widens the dialog.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& pos) const override;

private:
  QStringList m_volumes;
};
