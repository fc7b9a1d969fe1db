#pragma once
// The Tool bar page of the configure window: which buttons the tool bar shows and in which
// order, its layout (a row, a column or the menu strip) and its button size. Configure puts the
// working copy in force and has the tool bar built again.

#include <QWidget>

#include <optional>

#include "tools/configure_tool_bar_copy.h"
#include "tools/configure_tool_bar_size.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class ConfigureToolBarPage : public QWidget {
  Q_OBJECT
public:
  ConfigureToolBarPage(QWidget* configureWindow, QWidget* parent);

  QListWidget* catalogue() const { return m_catalogue; }
  QListWidget* toolBar() const { return m_toolBar; }

  void add();      // Add >> (978)
  void remove();   // << Delete (979)
  // Configure (971): the working copy and sizes go in force and the tool bar is shown again in
  // its layout, the window just behind the configure window.
  void configure();

signals:
  void cancelled();

private:
  void refill();
  void layoutChosen(ToolBarChoice layout);
  // The Size field's side for `layout`, bounded to what it shows; nothing when the field is empty.
  std::optional<int> side(ToolBarChoice layout);
  ToolBarFrameMetrics frame() const;
  void rebuildToolBar(bool layoutChanged);

  QWidget* m_configureWindow;
  ConfigureToolBarCopy m_copy;
  bool m_menuLayoutAtStart = false;
  QListWidget* m_catalogue = nullptr;
  QListWidget* m_toolBar = nullptr;
  QPushButton* m_add = nullptr;
  QPushButton* m_delete = nullptr;
  QLineEdit* m_size = nullptr;
};
