#pragma once
// The configure window "Tavix - Configure": a notebook of the Colour, Font and Tool bar pages.
// At most one exists; Configure again only raises it.

#include <QWidget>

class QTabWidget;
class SettingsStore;
class ConfigureColourPage;
class ConfigureFontPage;
class ConfigureToolBarPage;

class ConfigureWindow : public QWidget {
  Q_OBJECT
public:
  // The window while it exists, else null.
  static ConfigureWindow* current();

  QTabWidget* notebook() const { return m_notebook; }
  ConfigureColourPage* colourPage() const { return m_colour; }
  ConfigureFontPage* fontPage() const { return m_font; }
  ConfigureToolBarPage* toolBarPage() const { return m_toolBar; }

  ~ConfigureWindow() override;

protected:
  // Return presses the shown page's default button (Enter, Configure); Escape closes the window.
  void keyPressEvent(QKeyEvent* event) override;

private:
  ConfigureWindow(SettingsStore& store, QWidget* owner);
  friend ConfigureWindow* OpenConfigureWindow(SettingsStore& store, QWidget* owner);

  QTabWidget* m_notebook = nullptr;
  ConfigureColourPage* m_colour = nullptr;
  ConfigureFontPage* m_font = nullptr;
  ConfigureToolBarPage* m_toolBar = nullptr;
};

// The Configure command (1000, F2): creates the window, centred on the screen, or brings the
// existing one to the top with the focus on its notebook. The pages write the choices to `store`.
ConfigureWindow* OpenConfigureWindow(SettingsStore& store, QWidget* owner);

// Repaints every view and every widget inside it, as the pages do after a choice.
void repaintViews();
