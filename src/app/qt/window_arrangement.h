#pragma once
// Cascading, tiling and closing the view frames inside the main client, and fitting them to a
// new client size, with the placements of view_arrangement.h.

#include <QList>

class DocumentHost;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

class WindowArrangement {
public:
  explicit WindowArrangement(QMdiArea& client) : m_client(client) {}

  // Cascading activates every view in turn unless told not to; tiling gives the focus back to
  // the view that had it.
  void cascade(bool activate = true);
  void tile(bool giveFocusBack = true);
  // Closes every view as the user would (each may ask about its changes), then `helpWindow`.
  void closeAll(DocumentHost& host, QWidget* helpWindow);
  // After the client changed its size: maximised views keep filling it, otherwise the views are
  // arranged again as they were last arranged.
  void refit();
  // Shows and activates the view whose Window-menu item is `id`.
  void activateListed(int id);

  // The frames of the views in use, in slot order.
  static QList<QMdiSubWindow*> viewFrames();

private:
  void placeRestored(QMdiSubWindow* frame, int x, int y, int width, int height);

  QMdiArea& m_client;
};
