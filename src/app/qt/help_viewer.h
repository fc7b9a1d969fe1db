#pragma once
// The help viewer: shows the help document "Tavix.HLP" (HTML) in a window of its own.

#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTextBrowser;

class HelpViewer : public QWidget {
  Q_OBJECT
public:
  // A hidden viewer of the document at `fileName`, owned by `owner`.
  HelpViewer(const QString& fileName, QWidget* owner);

  QString fileName() const { return m_fileName; }
  QTextBrowser* browser() const { return m_browser; }
  QPushButton* backButton() const { return m_back; }

  // The contents: the document from its beginning, shown and activated.
  void showContents();

  // The folders searched for the document: those of the HELP variable, then the program's own
  // folder (left out while TAVIX_HELP_NO_BUILTIN=1, so that tests can do without the build's copy).
  static QStringList searchFolders();
  // The document found on those folders, or an empty string.
  static QString findDocument();

private:
  QWidget* owner() const { return parentWidget(); }
  void placeOnScreen();

  QString m_fileName;
  QTextBrowser* m_browser = nullptr;
  QPushButton* m_back = nullptr;
  QPushButton* m_forward = nullptr;
  bool m_placed = false;
};

// The help instance of the running program; null while no help document was found.
extern HelpViewer* HelpInstance;
