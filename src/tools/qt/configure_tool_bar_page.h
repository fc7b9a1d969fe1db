#pragma once
// The Tool bar page of the configure window: which buttons the tool bar shows and in which
// order, its layout (a row, a column or the menu strip) and its button size. Configure puts the
// working copy in force and has the tool bar built again.

#include <QWidget>

#include <functional>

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

  // What the page needs of the tool bar's own part of the program, which registers it: show
  // the tool bar again from the settings (the window just behind `configureWindow`, or the menu
  // strip), re-laying the main frame out when `layoutChanged`; and the frame sizes its window
  // is reckoned with. Without a registration Configure changes only the settings.
  struct ToolBarHooks {
    std::function<void(QWidget* configureWindow, bool layoutChanged)> rebuild;
    std::function<ToolBarFrameMetrics()> frameMetrics;
    // Called when the page is created: the tool bar window's position goes into "swp_Tool".
    std::function<void()> savePosition;
  };
  static void setToolBarHooks(ToolBarHooks hooks);

  QListWidget* catalogue() const { return m_catalogue; }
  QListWidget* toolBar() const { return m_toolBar; }
  const ConfigureToolBarCopy& workingCopy() const { return m_copy; }

  void add();      // Add >> (978)
  void remove();   // << Delete (979)
  void configure();  // Configure (971)

signals:
  void cancelled();

private:
  void refill();
  void layoutChosen(ToolBarChoice layout);
  ToolBarFrameMetrics frame() const;

  QWidget* m_configureWindow;
  ConfigureToolBarCopy m_copy;
  bool m_menuLayoutAtStart = false;
  QListWidget* m_catalogue = nullptr;
  QListWidget* m_toolBar = nullptr;
  QPushButton* m_add = nullptr;
  QPushButton* m_delete = nullptr;
  QLineEdit* m_size = nullptr;
};
