#include "tools/qt/configure_window.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "document/view_slot.h"
#include "settings/character_box.h"
#include "settings/layout_state.h"
#include "settings/qt/window_services.h"
#include "tools/qt/configure_colour_page.h"
#include "tools/qt/configure_font_page.h"
#include "tools/qt/configure_tool_bar_page.h"

namespace {

// A QPointer turns null when the window is deleted, so it cannot dangle after a close.
QPointer<ConfigureWindow> TheConfigureWindow;

} // namespace

ConfigureWindow* ConfigureWindow::current()
{
  return TheConfigureWindow.data();
}

ConfigureWindow::ConfigureWindow(SettingsStore& store, QWidget* owner) : QWidget(owner, Qt::Window)
{
  setObjectName(QStringLiteral("1101"));
  setWindowTitle(QStringLiteral("Tavix - Configure"));
  // Each opening therefore builds new pages, which start from the settings then in force.
  setAttribute(Qt::WA_DeleteOnClose);
  // A title bar, a system menu and a border: the window is not sized by the user.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  m_notebook = new QTabWidget(this);
  m_notebook->setObjectName(QStringLiteral("notebook"));
  m_notebook->setTabPosition(QTabWidget::East);
  m_notebook->setMinimumWidth(2 * DefaultCharacterBox.width);

  // Every page closes the whole window with its Cancel button.
  auto cancel = [this] { close(); };
  // This page also gets the window itself, to bring it back in front after loading a tool bar
  // window.
  m_toolBar = new ConfigureToolBarPage(this, m_notebook);
  m_colour = new ConfigureColourPage(store, m_notebook);
  m_font = new ConfigureFontPage(store, m_notebook);
  connect(m_colour, &ConfigureColourPage::cancelled, this, cancel);
  connect(m_font, &ConfigureFontPage::cancelled, this, cancel);
  connect(m_toolBar, &ConfigureToolBarPage::cancelled, this, cancel);

  // The tab texts are the pages' mnemonics; the status text of each page is its tool tip and
  // stands as the notebook's status line under the page.
  const struct {
    QWidget* page;
    const char* status;
    const char* tab;
  } pages[] = {{m_colour, "Colour", "&C"}, {m_font, "Font", "&F"}, {m_toolBar, "Tool bar", "&T"}};
  // The table sets the tab order, whatever the order of construction. The first tab added becomes
  // the current one, so the window opens on Colour.
  for (const auto& page : pages) {
    const int index = m_notebook->addTab(page.page, QString::fromLatin1(page.tab));
    m_notebook->setTabToolTip(index, QString::fromLatin1(page.status));
    m_notebook->setTabWhatsThis(index, QString::fromLatin1(page.status));
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(m_notebook);
  // Comes last, once the pages are in the layout, so that the size fits them and CentreOnScreen()
  // can use it.
  adjustSize();
}

// Clears the pointer before the base class destroys the pages, so current() is already null during
// that time.
ConfigureWindow::~ConfigureWindow()
{
  if (TheConfigureWindow == this)
    TheConfigureWindow = nullptr;
}

ConfigureWindow* OpenConfigureWindow(SettingsStore& store, QWidget* owner)
{
  // `store` and `owner` are ignored here; the window keeps those it was created with.
  if (ConfigureWindow* window = TheConfigureWindow.data()) {
    window->raise();
    window->activateWindow();
    window->notebook()->setFocus();
    return window;
  }
  auto* window = new ConfigureWindow(store, owner);
  TheConfigureWindow = window;
  CentreOnScreen(window);
  window->notebook()->setFocus();
  return window;
}

void repaintViews()
{
  // Colours and the font belong to every view, not only to the active one.
  for (const ViewSlot& slot : ViewSlots) {
    auto* view = static_cast<QWidget*>(slot.client);
    if (view == nullptr)
      continue;
    view->update();
    for (QWidget* child : view->findChildren<QWidget*>())
      child->update();
  }
}

void ConfigureWindow::keyPressEvent(QKeyEvent* event)
{
  // The window is no dialog of Qt's: Return and Escape do here what they do in a dialog, on the
  // page shown. A focused push button takes Return itself before it comes here.
  const int key = event->key();
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (key == Qt::Key_Escape) {
      close();
      return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (QWidget* page = m_notebook->currentWidget())
        for (QPushButton* button : page->findChildren<QPushButton*>())
          if (button->isDefault() && button->isEnabled()) {
            button->click();
            return;
          }
    }
  }
  QWidget::keyPressEvent(event);
}
