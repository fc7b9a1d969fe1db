#pragma once
// The tool bar window 870, "Tavix Tool bar": a small window of its own beside the main frame,
// one picture button per configured command in a row or a column, as its saved size says.

#include <QList>
#include <QWidget>
#include <functional>

#include "tools/tool_bar_layout.h"

class ToolBarButton;

class ToolBarWindow : public QWidget {
  Q_OBJECT
public:
  // Lays the buttons out for the saved size ("swp_Tool") and stores the size that fits them;
  // `run` receives the command of a pressed button.
  ToolBarWindow(const ToolSystemValues& values, std::function<void(int)> run, QWidget* owner);

  bool horizontal() const { return m_layout.horizontal; }
  int buttonSide() const { return m_layout.side; }
  QList<ToolBarButton*> buttons() const { return m_buttons; }
  ToolBarButton* button(int commandId) const;

  // Moves and sizes the window to the saved position and size when the saved width is not 0.
  void applySavedPlace();
  // The window's present place as the saved position and size.
  void storePlace() const;

  // The saved place's frame on the screen, Qt's coordinates (origin top left).
  QRect frameOnScreen() const;

  // Called when the user closes the window: the tool bar is off then.
  std::function<void()> onClosed;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void balloon(ToolBarButton* button, bool show);

  ToolSystemValues m_values;
  ToolBarLayout m_layout;
  QList<ToolBarButton*> m_buttons;
  std::function<void(int)> m_run;
};
