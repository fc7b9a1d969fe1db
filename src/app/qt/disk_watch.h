#pragma once
// Looks at the open documents' files each time the main window is activated (the user coming
// back from another program, say an editor that changed a file), never while a modal window is
// up, and tells what changed.

#include <QObject>

class MainWindow;

class DiskWatch : public QObject {
  Q_OBJECT
public:
  explicit DiskWatch(MainWindow& window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void check();

  MainWindow& m_window;
  bool m_pending = false;
  bool m_checking = false;
};
