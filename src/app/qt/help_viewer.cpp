/*
 * Finds the help document on disk and shows it in a window of its own. findDocument gives an empty
 * string when there is none, and callers create a viewer only for a path that was found. Creating
 * it reads nothing yet; showContents loads the text.
 */
#include "app/qt/help_viewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/help_document.h"

HelpViewer* HelpInstance = nullptr;

// Qt::Window makes this a separate window although it has a parent, which still deletes it.
HelpViewer::HelpViewer(const QString& fileName, QWidget* owner) : QWidget(owner, Qt::Window), m_fileName(fileName)
{
  setObjectName(QStringLiteral("TavixHelp"));
  setWindowTitle(QStringLiteral("Tavix Help"));
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("helpText"));
  m_browser->setOpenExternalLinks(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);
  resize(640, 560);
}

void HelpViewer::showContents()
{
  // Read afresh each time: the document may have been edited since the last look.
  QFile file(m_fileName);
  if (file.open(QIODevice::ReadOnly)) {
    // Relative links and pictures resolve against the document's folder, so the path is set before
    // the HTML is loaded.
    m_browser->setSearchPaths({QFileInfo(m_fileName).absolutePath()});
    m_browser->setHtml(QString::fromUtf8(file.readAll()));
  } else {
    m_browser->setPlainText(QStringLiteral("The help document %1 cannot be read.").arg(m_fileName));
  }
  m_browser->moveCursor(QTextCursor::Start);
  show();
  raise();
  activateWindow();
}

QStringList HelpViewer::searchFolders()
{
  // An unset HELP gives a null array and is passed on as nullptr, distinct from one set to
  // nothing.
  const QByteArray help = qgetenv("HELP");
  const bool builtIn = qgetenv("TAVIX_HELP_NO_BUILTIN") != "1";
  const std::string programDir = builtIn ? QCoreApplication::applicationDirPath().toStdString() : std::string();
  QStringList folders;
  for (const std::string& folder : helpSearchFolders(help.isNull() ? nullptr : help.constData(), programDir))
    folders << QString::fromStdString(folder);
  return folders;
}

QString HelpViewer::findDocument()
{
  // The share folder goes in last: for a program in /usr/bin it is /usr/bin/../share/tavix.
  std::vector<std::string> folders;
  for (const QString& folder : searchFolders())
    folders.push_back(folder.toStdString());
  // An installed program lies in <prefix>/bin and its help document in <prefix>/share/tavix.
  if (qgetenv("TAVIX_HELP_NO_BUILTIN") != "1")
    folders.push_back((QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tavix")).toStdString());
  const std::optional<std::string> found = findHelpDocument(folders);
  return found ? QString::fromStdString(*found) : QString();
}
