#pragma once
// Keeps the modified mark beside each view's name, in its title bar and in the Window menu,
// following its document. Modified changes only in answer to the user (a key, a click, a drop, a
// dialog's button), so after each such input has been handled the marks are brought up to date
// once, whichever part of the program changed the flag.

#include <QObject>
#include <QString>

class QMenu;

class ModifiedMarks : public QObject {
  Q_OBJECT
public:
  // `windowMenu` lists the views, its items named by their command ids.
  explicit ModifiedMarks(QMenu& windowMenu, QObject* parent = nullptr);
  ~ModifiedMarks() override;

  // The Window menu's text of a view titled `title`: the mark first when its document is modified.
  static QString menuText(const QString& title, bool modified);

  // Brings every view's marks up to date now.
  void refresh();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QMenu& m_windowMenu;
  bool m_queued = false;
};
