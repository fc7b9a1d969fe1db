/*
 * Reports a failed window, centres a window and makes titles fit for one line. The three functions
 * share no state and can be called in any order. Within the centring the order counts: the size is
 * settled first, because the position is worked out from it.
 */
#include "settings/qt/window_services.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <cstdio>

#include "settings/window_error.h"

void ReportWindowError(QWidget* owner, bool quit, unsigned lastError, const QString& message)
{
  QApplication::beep();
  const std::string lines = windowErrorLines(lastError, message.toStdString());
  // Written and flushed ahead of the box, which holds this call until the user closes it.
  std::fputs(lines.c_str(), stdout);
  std::fflush(stdout);
  if (owner != nullptr && !message.isEmpty())
    QMessageBox::critical(owner, QStringLiteral("Tavix Velo error"), message, QMessageBox::Cancel);
  if (quit)
    QCoreApplication::exit(1);
}

void CentreOnScreen(QWidget* window)
{
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  // A window not shown yet takes its size only when it is shown: take that size now, or the
  // middle would be reckoned from a default size.
  if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
    window->adjustSize();
  const QSize size = window->frameGeometry().size();
  window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
  window->show();
  window->raise();
  window->activateWindow();
}

QString visibleTitle(const QString& title)
{
  QString shown = title;
  for (QChar& c : shown) {
    const char16_t u = c.unicode();
    // The symbols lie in code order from U+2400, so a TAB (0x09) becomes U+2409; 0x7F falls
    // outside that run.
    if (u < 0x20)
      c = QChar(char16_t(0x2400 + u));
    else if (u == 0x7F)
      c = QChar(char16_t(0x2421));
  }
  return shown;
}
