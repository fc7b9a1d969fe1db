#pragma once
// The frame of a source view inside the main client: title bar, system menu, sizing border.
// While the Statement No. option is on, its title bar also shows the view's position.

#include <QMdiSubWindow>
#include <QString>
#include <QStyleOptionTitleBar>

class DocumentHost;

class ViewFrame : public QMdiSubWindow {
  Q_OBJECT
public:
  ViewFrame(DocumentHost& host, QWidget* parent = nullptr);

  // Repaints the title bar when the position it should show differs from the one it shows.
  void refreshPosition();
  // The position text as the title bar should show it now; empty when it shows none.
  QString positionText() const;
  // The title as the title bar shows it: elided in its middle where it does not fit beside the
  // position (or in the whole label when there is none).
  QString titleText() const;
  // Where the position stands in the title bar, frame coordinates.
  QRect positionRect(const QString& position) const;

  // What marks a modified document's views beside their name, in the title bar and in the
  // Window menu. The title the program reads back (windowTitle) never holds it.
  static QString modifiedMark() { return QStringLiteral("* "); }
  // Whether the view's document is modified: its title bar shows the mark.
  bool showsModified() const;
  // Repaints the title bar when the mark it shows no longer follows the document.
  void refreshModifiedMark();

protected:
  // Closing goes through the view's release, which may ask about unsaved changes and refuse.
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // Room between the title and the position.
  static constexpr int PositionGap = 8;

  QStyleOptionTitleBar titleBarOptions() const;
  QRect titleLabelRect() const;

  DocumentHost& m_host;
  QString m_shownPosition;  // the position the title bar's pixels show
  bool m_shownModified = false;  // whether the title bar's pixels show the mark
};
