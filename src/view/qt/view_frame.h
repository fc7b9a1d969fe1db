#pragma once
// The frame of a source view inside the main client: title bar, system menu, sizing border.

#include <QMdiSubWindow>

class DocumentHost;

class ViewFrame : public QMdiSubWindow {
  Q_OBJECT
public:
  ViewFrame(DocumentHost& host, QWidget* parent = nullptr);

protected:
  // Closing goes through the view's release, which may ask about unsaved changes and refuse.
  void closeEvent(QCloseEvent* event) override;

private:
  DocumentHost& m_host;
};
