#include "app/qt/help_viewer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "app/help_document.h"

HelpViewer* HelpInstance = nullptr;

HelpViewer::HelpViewer(const QString& fileName, QWidget* owner) : QWidget(owner, Qt::Window), m_fileName(fileName)
{
  setObjectName(QStringLiteral("TavixHelp"));
  setWindowTitle(QStringLiteral("Tavix Help"));
  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("helpText"));
  m_browser->setOpenExternalLinks(false);

  // A link followed inside the document can be gone back on, as in any help browser; Alt+Left
  // and Alt+Right do the same from the keyboard.
  m_back = new QPushButton(QStringLiteral("Back"), this);
  m_back->setObjectName(QStringLiteral("helpBack"));
  m_forward = new QPushButton(QStringLiteral("Forward"), this);
  m_forward->setObjectName(QStringLiteral("helpForward"));
  m_back->setEnabled(false);
  m_forward->setEnabled(false);
  connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
  auto* back = new QShortcut(QKeySequence::Back, this);
  connect(back, &QShortcut::activated, m_browser, &QTextBrowser::backward);
  auto* forward = new QShortcut(QKeySequence::Forward, this);
  connect(forward, &QShortcut::activated, m_browser, &QTextBrowser::forward);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 4, 4, 0);
  buttons->addWidget(m_back);
  buttons->addWidget(m_forward);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addWidget(m_browser);
  resize(640, 560);
}

void HelpViewer::placeOnScreen()
{
  // The first showing takes a size that fits the screen's free area and stands in its middle;
  // later showings keep where the user put it.
  QScreen* screen = owner() && owner()->screen() ? owner()->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return;
  const QRect area = screen->availableGeometry();
  // The title bar and borders the window manager adds are not part of the size asked.
  const QSize frame(16, 48);
  const QSize size(std::min(640, area.width() - frame.width()), std::min(560, area.height() - frame.height()));
  resize(size.expandedTo(QSize(200, 150)));
  move(area.x() + (area.width() - width() - frame.width()) / 2,
       area.y() + (area.height() - height() - frame.height()) / 2);
}

void HelpViewer::showContents()
{
  // Read afresh each time: the document may have been edited since the last look.
  // Shown as the browser's source, not as pasted text, so that links followed inside it have a
  // place to go back to.
  QFile file(m_fileName);
  if (file.open(QIODevice::ReadOnly)) {
    file.close();
    m_browser->setSearchPaths({QFileInfo(m_fileName).absolutePath()});
    const QUrl url = QUrl::fromLocalFile(QFileInfo(m_fileName).absoluteFilePath());
    if (m_browser->source() == url)
      m_browser->reload();
    else
      m_browser->setSource(url, QTextDocument::HtmlResource);
  } else {
    m_browser->setPlainText(QStringLiteral("The help document %1 cannot be read.").arg(m_fileName));
  }
  m_browser->moveCursor(QTextCursor::Start);
  m_browser->clearHistory();
  if (!m_placed) {
    placeOnScreen();
    m_placed = true;
  }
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
