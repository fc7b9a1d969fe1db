/*
 * Lets the user give a colour name to a colour item and mix a colour from red, green and blue. The
 * two halves take separate paths. The lists change nothing until enter(), which hands the selected
 * rows to enterColour with UserSettings and the store and then repaints the views. The sliders act
 * at each move: sliderMoved writes UserSettings.colour1 and ColourTable[20] at once, and the
 * sample paints from that table entry. The delegate and the two widget classes at the top do the
 * drawing for the constructor's lists, sliders and sample.
 */
#include "tools/qt/configure_colour_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>

#include "settings/character_box.h"
#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "tools/configure_colour_choice.h"
#include "tools/configure_slider.h"
#include "tools/qt/configure_window.h"

namespace {

QColor colourOfIndex(int index)
{
  return QColor::fromRgb(colourRgb(index, colourRgb(0)));
}

// The position here is also the slider's number in the constructor and in sliderMoved, so this
// order must match the R, G, B rows of the sliders table; otherwise an arm would change another
// component than its label says.
constexpr ColourComponent Components[3] = {ColourComponent::Red, ColourComponent::Green, ColourComponent::Blue};

// The colour names drawn by the page itself: a swatch of the colour, then the name, red when
// chosen and blue otherwise, with no highlight of the list's own.
class ColourNameDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    // The width comes from the base class, so that it follows the text; the height is fixed to one
    // character box.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), DefaultCharacterBox.height);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    const QRect item = option.rect;
    const int w = DefaultCharacterBox.width;
    painter->fillRect(item, colourOfIndex(0));
    // Two character widths of swatch and a name starting at the third leave a gap of one: with a
    // width of 8, the swatch covers 16 pixels and the text begins at 24.
    const QRect swatch(item.left(), item.top(), 2 * w, item.height());
    painter->fillRect(swatch, colourOfIndex(index.data(Qt::UserRole).toInt()));
    // Outlined, so that WHITE and DEFAULT show a swatch on the white of the list.
    painter->setPen(Qt::black);
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's right and bottom, so
    // taking 2 off there and 1 at the left and top leaves an even one-pixel margin.
    painter->drawRect(swatch.adjusted(1, 1, -2, -2));
    painter->setPen(colourOfIndex((option.state & QStyle::State_Selected) ? 2 : 1));
    painter->drawText(item.adjusted(3 * w, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
  }
};

// A slider whose ribbon (the shaft left of the arm) is filled with the colour it mixes.
class RibbonSlider : public QSlider {
public:
  RibbonSlider(QColor ribbon, QWidget* parent) : QSlider(Qt::Horizontal, parent), m_ribbon(ribbon) {}

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    painter.fillRect(rect(), palette().window());
    // Painted in layers: groove and ticks, then the ribbon, then the handle. Drawn in one call,
    // the ribbon would either cover the handle or be hidden by the groove.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // Half the groove's height but at least 4 pixels: a groove of 20 gives 10, one of 6 gives 4.
    // The ribbon ends at the handle's centre, so the handle covers its end.
    const int height = std::max(4, groove.height() / 2);
    painter.fillRect(QRect(groove.left(), groove.center().y() - height / 2, handle.center().x() - groove.left(), height),
                     m_ribbon);
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  }

private:
  QColor m_ribbon;
};

// The sample of the user's own colour, with a black outline.
class ColourSample : public QPushButton {
public:
  using QPushButton::QPushButton;

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    // Read at each paint and not kept, so an update() is enough to show a changed colour.
    painter.fillRect(rect(), QColor::fromRgb(ColourTable[20]));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

} // namespace

ConfigureColourPage::ConfigureColourPage(SettingsStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
  setObjectName(QStringLiteral("701"));
  auto* layout = new QGridLayout(this);

  auto* itemLabel = new QLabel(QStringLiteral("Key_word"), this);
  auto* nameLabel = new QLabel(QStringLiteral("Colour"), this);
  m_items = new QListWidget(this);
  m_items->setObjectName(QStringLiteral("702"));
  // Rows follow the order of ColourItems, and enter() passes the row number on as the item;
  // sorting or inserting rows here would change what is coloured.
  for (const ColourItem& item : ColourItems)
    m_items->addItem(QString::fromLatin1(item.text));
  // This also selects the row, so enter() finds a choice in the list before the user has clicked.
  m_items->setCurrentRow(0);

  m_names = new QListWidget(this);
  m_names->setObjectName(QStringLiteral("703"));
  m_names->setItemDelegate(new ColourNameDelegate(m_names));
  for (const ColourNameEntry& entry : colourNameEntries()) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry.name), m_names);
    // The colour index is for the delegate's swatch; enter() passes the row, which need not equal
    // it.
    item->setData(Qt::UserRole, entry.index);
  }
  m_names->setCurrentRow(0);

  auto* enterButton = new QPushButton(QStringLiteral("Enter"), this);
  enterButton->setObjectName(QStringLiteral("704"));
  enterButton->setDefault(true);
  enterButton->setAutoDefault(true);
  auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("705"));
  connect(enterButton, &QPushButton::clicked, this, &ConfigureColourPage::enter);
  // Cancel just emits the signal. The page itself does not put back a colour already mixed with
  // the sliders.
  connect(cancelButton, &QPushButton::clicked, this, &ConfigureColourPage::cancelled);

  layout->addWidget(itemLabel, 0, 0);
  layout->addWidget(nameLabel, 0, 1);
  layout->addWidget(m_items, 1, 0);
  layout->addWidget(m_names, 1, 1);

  const struct {
    const char* id;
    const char* label;
    const char* labelId;
    QColor colour;
  } sliders[3] = {{"706", "R", "709", Qt::red}, {"707", "G", "710", QColor(0, 192, 0)}, {"708", "B", "711", Qt::blue}};
  auto* mixer = new QGridLayout;
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(QString::fromLatin1(sliders[i].label), this);
    label->setObjectName(QString::fromLatin1(sliders[i].labelId));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, sliders[i].colour);
    label->setPalette(palette);
    auto* slider = new RibbonSlider(sliders[i].colour, this);
    slider->setObjectName(QString::fromLatin1(sliders[i].id));
    // Eleven increments, 0 to 10, over a shaft of SliderRange pixels.
    slider->setRange(0, SliderRange);
    slider->setTickInterval(SliderRange / SliderLastIncrement);
    slider->setSingleStep(1);
    slider->setPageStep(SliderRange / SliderLastIncrement);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setFixedWidth(SliderRange + 20);
    const int position = sliderArmPosition(SliderRange, colourComponent(UserSettings.colour1, Components[i]));
    // Setting the arm is not a move: it must not round the colour through the pixels.
    slider->blockSignals(true);
    // An arm at the far end goes on the last tick. With 10 as the last increment the interval is
    // 150 / 10 = 15 and the tick 10 * 15 = 150, the end of the range; a range that is no multiple
    // of the increments would put that tick short of the end.
    slider->setValue(position == SliderRange ? SliderLastIncrement * slider->tickInterval() : position);
    slider->blockSignals(false);
    // Captures i by value, since the loop variable is gone when the arm moves.
    connect(slider, &QSlider::valueChanged, this, [this, i](int value) { sliderMoved(i, value); });
    m_sliders[i] = slider;
    mixer->addWidget(label, i, 0);
    mixer->addWidget(slider, i, 1);
  }
  m_sample = new ColourSample(QStringLiteral(" "), this);
  m_sample->setObjectName(QStringLiteral("712"));
  m_sample->setFixedSize(3 * DefaultCharacterBox.height, 3 * DefaultCharacterBox.height);
  mixer->addWidget(m_sample, 0, 2, 3, 1);
  layout->addLayout(mixer, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(enterButton);
  buttons->addWidget(cancelButton);
  buttons->addStretch();
  layout->addLayout(buttons, 3, 0, 1, 2);
}

void ConfigureColourPage::sliderMoved(int index, int position)
{
  const int component = sliderComponent(position, SliderRange);
  // Starts from the present colour and replaces the moved slider's component, so the other two are
  // not recomputed from their arms.
  UserSettings.colour1 = withColourComponent(UserSettings.colour1, Components[index], component);
  // The live table changes now; the profile gets the colour at exit.
  ColourTable[20] = UserSettings.colour1;
  m_sample->update();
}

void ConfigureColourPage::enter()
{
  std::optional<int> item;
  std::optional<int> name;
  // Tests the selection because a list can have a current row that is not selected; the optional
  // then stays empty and enterColour is told that nothing was chosen.
  if (!m_items->selectedItems().isEmpty())
    item = m_items->currentRow();
  if (!m_names->selectedItems().isEmpty())
    name = m_names->currentRow();
  enterColour(UserSettings, m_store, item, name);
  // Comes after enterColour so that the views are drawn with the settings it leaves.
  repaintViews();
}
