#include "tools/qt/configure_tool_bar_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>

#include <cstring>

#include "settings/character_box.h"
#include "settings/colour_table.h"
#include "settings/qt/pictures.h"
#include "settings/user_settings.h"
#include "tools/qt/tool_bar.h"
#include "tools/qt/tool_bar_window.h"
#include "settings/code_page_437.h"

namespace {

// Item data that fill() sets and the delegate reads beside the display text: the picture number
// and the half-tone flag.
constexpr int BitmapRole = Qt::UserRole;
constexpr int HalfToneRole = Qt::UserRole + 1;

// Whole pixels, rounded down: a character box 15 high gives 15 * 3 / 2 = 22. Pictures are squares
// with this side.
int itemHeight()
{
  return DefaultCharacterBox.height * 3 / 2;
}

// Stops at a zero byte or at the end of the field, so a name that fills the field needs no
// terminator. The cast keeps codes from 128 up positive where char is signed.
QString buttonText(const ToolButton& button)
{
  QString text;
  for (size_t i = 0; i < sizeof button.text && button.text[i] != 0; ++i)
    text += QChar(cp437ToUnicode(static_cast<uint8_t>(button.text[i])));
  return text;
}

// A button of either list drawn by the page: its picture in a square at the left, its name
// beside it, red when chosen and blue otherwise, half-toned in the Buttons list when the tool
// bar has it already.
class ToolButtonDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The hint is the same for each item, which is what lets buttonList() promise uniform item
  // sizes.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
  {
    return QSize(DefaultCharacterBox.width, itemHeight());
  }

  // Paints the item without calling the base class, so the style draws no highlight of its own and
  // only the text colour tells a chosen row.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    const QRect item = option.rect;
    painter->fillRect(item, QColor::fromRgb(colourRgb(0)));
    const int side = item.height();
    painter->drawPixmap(QRect(item.left(), item.top(), side, side),
                        loadPicture(index.data(BitmapRole).toInt(), QSize(side, side)));
    QColor text = QColor::fromRgb(colourRgb((option.state & QStyle::State_Selected) ? 2 : 1));
    // Only the name is dimmed, since the picture is already drawn at full strength.
    if (index.data(HalfToneRole).toBool())
      text.setAlpha(110);
    painter->setPen(text);
    // With an item 24 high and a character box 8 wide, the name starts 24 + 4 = 28 pixels from the
    // left edge.
    painter->drawText(item.adjusted(side + DefaultCharacterBox.width / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
  }
};

// A view does not own its delegate, so the list is made the delegate's parent and deletes it.
QListWidget* buttonList(const char* id, QWidget* parent)
{
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(id));
  list->setItemDelegate(new ToolButtonDelegate(list));
  list->setUniformItemSizes(true);
  return list;
}

// Rebuilds the list from the first `count` buttons. A null `halfTone` leaves every item at full
// strength, as the Tool bar list needs.
void fill(QListWidget* list, const ToolButtonTable& buttons, int count, const ConfigureToolBarCopy* halfTone)
{
  // Read before clear(), which drops the current row.
  const int row = list->currentRow();
  list->clear();
  for (int i = 0; i < count; ++i) {
    // Constructing the item with the list as parent appends it, so item rows match table indexes;
    // add() and remove() rely on this when they pass a row on.
    auto* item = new QListWidgetItem(buttonText(buttons[i]), list);
    item->setData(BitmapRole, buttons[i].bitmapId);
    item->setData(HalfToneRole, halfTone != nullptr && halfTone->holdsPicture(buttons[i].bitmapId));
  }
  // The same row is chosen again, so repeated clicks work down the list. If row 4 was chosen and 4
  // buttons are left, 4 < 4 fails and nothing is chosen.
  if (row >= 0 && row < list->count())
    list->setCurrentRow(row);
}

} // namespace

// m_copy starts as a copy of the buttons in force, and Cancel simply drops it with the page.
ConfigureToolBarPage::ConfigureToolBarPage(QWidget* configureWindow, QWidget* parent)
    : QWidget(parent), m_configureWindow(configureWindow), m_copy(UserSettings.toolButtons)
{
  setObjectName(QStringLiteral("970"));
  setWindowTitle(QStringLiteral("Configure Tool bar"));
  m_menuLayoutAtStart = UserSettings.toolMenu != 0;
  // The tool bar window may have been moved since it was shown: its place is the saved one.
  if (ToolBar* bar = ToolBar::current())
    bar->storeWindowPlace();

  m_catalogue = buttonList("973", this);
  m_toolBar = buttonList("974", this);
  m_add = new QPushButton(QStringLiteral("Add >>"), this);
  m_add->setObjectName(QStringLiteral("978"));
  m_delete = new QPushButton(QStringLiteral("<< Delete"), this);
  m_delete->setObjectName(QStringLiteral("979"));
  auto* horizontal = new QRadioButton(QStringLiteral("Horizontal"), this);
  horizontal->setObjectName(QStringLiteral("977"));
  auto* vertical = new QRadioButton(QStringLiteral("Vertical"), this);
  vertical->setObjectName(QStringLiteral("976"));
  auto* menu = new QRadioButton(QStringLiteral("Menu"), this);
  menu->setObjectName(QStringLiteral("980"));
  // With no layout set yet none of the three is checked, which an exclusive group cannot show
  // until one is chosen.
  auto* group = new QButtonGroup(this);
  group->addButton(horizontal);
  group->addButton(vertical);
  group->addButton(menu);
  m_size = new QLineEdit(this);
  m_size->setObjectName(QStringLiteral("975"));
  m_size->setMaxLength(3);
  // The pattern also accepts an empty field, so sizeFieldValue() has to cope with empty text.
  m_size->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), m_size));
  auto* configureButton = new QPushButton(QStringLiteral("Configure"), this);
  configureButton->setObjectName(QStringLiteral("971"));
  configureButton->setDefault(true);
  configureButton->setAutoDefault(true);
  auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("972"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Buttons"), this), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Tool bar"), this), 0, 2);
  layout->addWidget(m_catalogue, 1, 0);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(m_add);
  middle->addWidget(m_delete);
  middle->addStretch();
  layout->addLayout(middle, 1, 1);
  layout->addWidget(m_toolBar, 1, 2);
  auto* choices = new QHBoxLayout;
  choices->addWidget(horizontal);
  choices->addWidget(vertical);
  choices->addWidget(menu);
  choices->addWidget(new QLabel(QStringLiteral("Size"), this));
  choices->addWidget(m_size);
  choices->addStretch();
  layout->addLayout(choices, 2, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(configureButton);
  buttons->addWidget(cancelButton);
  buttons->addStretch();
  layout->addLayout(buttons, 3, 0, 1, 3);

  refill();
  // Sets the starting state only; add() and remove() keep both buttons in step with the copy
  // afterwards.
  m_add->setEnabled(m_copy.canAdd());
  m_delete->setEnabled(m_copy.canDelete());

  // The text and the checked layout both come from the settings, not from m_copy.
  const ToolBarSizeField field = toolBarSizeField(UserSettings, frame());
  m_size->setText(QString::fromStdString(field.text));
  switch (field.layout) {
  case ToolBarChoice::Horizontal: horizontal->setChecked(true); break;
  case ToolBarChoice::Vertical: vertical->setChecked(true); break;
  case ToolBarChoice::Menu: menu->setChecked(true); break;
  case ToolBarChoice::None: break;
  }

  connect(m_add, &QPushButton::clicked, this, &ConfigureToolBarPage::add);
  connect(m_delete, &QPushButton::clicked, this, &ConfigureToolBarPage::remove);
  connect(configureButton, &QPushButton::clicked, this, &ConfigureToolBarPage::configure);
  connect(cancelButton, &QPushButton::clicked, this, &ConfigureToolBarPage::cancelled);
  // Any notification of a layout button applies it, a click on the checked one too.
  connect(horizontal, &QRadioButton::clicked, this, [this] { layoutChosen(ToolBarChoice::Horizontal); });
  connect(vertical, &QRadioButton::clicked, this, [this] { layoutChosen(ToolBarChoice::Vertical); });
  connect(menu, &QRadioButton::clicked, this, [this] { layoutChosen(ToolBarChoice::Menu); });
}

// Without a tool bar the default values of ToolSystemValues are used, so the size can still be
// worked out.
ToolBarFrameMetrics ConfigureToolBarPage::frame() const
{
  // The sizes the tool bar window itself is laid out with, so that both agree on its size.
  ToolSystemValues values;
  if (ToolBar* bar = ToolBar::current())
    values = bar->systemValues();
  return ToolBarFrameMetrics{values.borderWidth, values.borderHeight, values.titleBarHeight};
}

void ConfigureToolBarPage::refill()
{
  fill(m_toolBar, m_copy.buttons(), m_copy.count(), nullptr);
  fill(m_catalogue, ToolButtonCatalogue, ToolButtonRows, &m_copy);
}

// A list that gets the focus can have a current item that is not selected, hence the test for
// both. If the copy refuses the button, the lists and push buttons stay as they are.
void ConfigureToolBarPage::add()
{
  const QListWidgetItem* chosen = m_catalogue->currentItem();
  if (chosen == nullptr || !chosen->isSelected() || !m_copy.add(m_catalogue->currentRow()))
    return;
  // After a successful add there is a button to delete, so this needs no question to the copy;
  // whether another fits does.
  m_delete->setEnabled(true);
  if (!m_copy.canAdd())
    m_add->setEnabled(false);
  refill();
}

// The mirror of add(): a successful removal makes room, so Add is enabled outright and only Delete
// depends on what is left.
void ConfigureToolBarPage::remove()
{
  const QListWidgetItem* chosen = m_toolBar->currentItem();
  if (chosen == nullptr || !chosen->isSelected() || !m_copy.remove(m_toolBar->currentRow()))
    return;
  m_add->setEnabled(true);
  if (!m_copy.canDelete())
    m_delete->setEnabled(false);
  refill();
}

std::optional<int> ConfigureToolBarPage::side(ToolBarChoice layout)
{
  // A side of 0 or 999 would give buttons nobody sees or a bar off the screen: the field's
  // number is brought within what the layout shows whole, and the field says what is used.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
  const std::optional<int> typed = sizeFieldValue(m_size->text().toStdString());
  const std::optional<int> side =
      boundedSide(typed, toolBarSideMax(layout, m_copy.count(), area.width(), area.height(), frame()));
  if (side && side != typed)
    m_size->setText(QString::fromStdString(sizeFieldText(*side)));
  return side;
}

void ConfigureToolBarPage::layoutChosen(ToolBarChoice layout)
{
  chooseToolBarLayout(UserSettings, layout, side(layout), m_copy.count(), frame());
}

void ConfigureToolBarPage::configure()
{
  UserSettings.toolButtons = m_copy.buttons();
  const ToolBarChoice layout = UserSettings.toolMenu != 0                        ? ToolBarChoice::Menu
                               : UserSettings.swpTool.cx > UserSettings.swpTool.cy ? ToolBarChoice::Horizontal
                                                                                   : ToolBarChoice::Vertical;
  configureToolBarSize(UserSettings, side(layout), m_copy.count(), frame());
  const bool menuLayout = UserSettings.toolMenu != 0;
  const bool layoutChanged = menuLayout != m_menuLayoutAtStart || menuLayout;
  rebuildToolBar(layoutChanged);
}

// Expects the new settings to be in UserSettings already. With the tool bar switched off no window
// or menu is built, but a layout change still reaches showToolMenu(), with false.
void ConfigureToolBarPage::rebuildToolBar(bool layoutChanged)
{
  ToolBar* bar = ToolBar::current();
  if (bar == nullptr)
    return;
  const bool menuLayout = UserSettings.toolMenu != 0;
  if (UserSettings.toolBar) {
    // The old window goes in either layout: the menu layout has no use for it, and the other two
    // load a new one from the changed settings.
    bar->dismissWindow();
    if (!menuLayout) {
      bar->loadWindow();
      // Just behind the configure window, which keeps the focus.
      m_configureWindow->raise();
      m_configureWindow->activateWindow();
    } else if (!bar->toolMenuBuilt()) {
      // A tool menu built before keeps its items: a changed list shows there from the next start.
      bar->buildToolMenu();
    }
  }
  // The main frame lays itself out again with the tool menu strip or without it.
  if (layoutChanged)
    bar->showToolMenu(menuLayout && UserSettings.toolBar);
}
