#include "tools/qt/configure_font_page.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>
#include <cstdio>
#include <functional>

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "tools/qt/configure_window.h"
#include "view/qt/view_font.h"

namespace {

// A name for the list and the settings, not for the font system: sampleFont() and installedFonts()
// turn it into a real font through ViewFont::tavixFace().
const char* const TavixFace = "Tavix";

// Builds the font to draw from the stored measurements. These hold a line height rather than a
// pixel size, so for an ordinary face the size has to be searched for.
QFont sampleFont(const FontAttributes& attributes)
{
  QFont font;
  if (attributes.faceName == TavixFace) {
    font = ViewFont::tavixFace(attributes.averageCharWidth, attributes.maxBaselineExt);
  } else {
    font = QFont(QString::fromStdString(attributes.faceName));
    // The pixel size whose line height comes nearest the font's.
    int best = 6;
    // Starts above any real error, so the first size is accepted. If a height of 14 is wanted and
    // 11 pixels give 13 while 12 give 14.2, the errors are 1 and 0.2 and 12 wins. On a tie the
    // smaller size stays, and a height beyond the range ends at 6 or 72.
    double bestError = 1e9;
    for (int size = 6; size <= 72; ++size) {
      font.setPixelSize(size);
      const double error = std::abs(QFontMetricsF(font).height() - attributes.maxBaselineExt);
      if (error < bestError) {
        bestError = error;
        best = size;
      }
    }
    font.setPixelSize(best);
  }
  // Bold and italic are separate bits of the selection, so both can be set together.
  font.setBold((attributes.selection & 0x20) != 0);
  font.setItalic((attributes.selection & 0x01) != 0);
  return font;
}

// The font sample: "AbCdEf" in the page's font, dark green on pale grey, in a green outline.
class FontSample : public QPushButton {
public:
  // Takes a function rather than the attributes themselves, so each paint asks for the current
  // ones and the page only has to call update().
  FontSample(const std::function<const FontAttributes&()>& attributes, QWidget* parent)
      : QPushButton(QStringLiteral("AbCdEf"), parent), m_attributes(attributes)
  {
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setFont(sampleFont(m_attributes()));
    // Measured after setFont(), so the rectangle fits the sample font. Only this area behind the
    // text gets the pale fill; the rest keeps the window colour.
    const QRect text = painter.fontMetrics().boundingRect(rect(), Qt::AlignCenter, this->text());
    painter.fillRect(text, QColor::fromRgb(colourRgb(15)));
    painter.setPen(QColor::fromRgb(colourRgb(12)));
    painter.drawText(rect(), Qt::AlignCenter, this->text());
    painter.setPen(QColor::fromRgb(colourRgb(4)));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }

private:
  std::function<const FontAttributes&()> m_attributes;
};

// The precision pads with zeros to at least three digits: 8 becomes "008" and 14 becomes "014",
// while 1000 stays "1000". The buffer has room for the longest 64-bit number with its sign.
QString threeDigits(long value)
{
  char text[24];
  std::snprintf(text, sizeof text, "%3.3ld", value);
  return QString::fromLatin1(text);
}

// One record per point size of a face, measured as the views will draw it.
void addFace(std::vector<FontMetricsRecord>& fonts, const QString& family, const std::string& faceName)
{
  for (const int points : QFontDatabase::pointSizes(family)) {
    if (points <= 0 || points > 99)
      continue;
    QFont font(family);
    font.setPointSize(points);
    const QFontMetricsF metrics(font);
    FontMetricsRecord record;
    record.faceName = faceName;
    // Held in tenths of a point, so 12 points are stored as 120.
    record.nominalPointSize = points * 10;
    record.maxBaselineExt = static_cast<int32_t>(std::lround(metrics.height()));
    // In a fixed-pitch face the digit 0 is as wide as the other characters, so its advance serves
    // as the average width.
    record.averageCharWidth = static_cast<int32_t>(std::lround(metrics.horizontalAdvance(QLatin1Char('0'))));
    // The record's position in the whole table, counted from 1. It runs on across faces because
    // they share one vector.
    record.match = static_cast<int32_t>(fonts.size() + 1);
    fonts.push_back(record);
  }
}

} // namespace

std::vector<FontMetricsRecord> ConfigureFontPage::installedFonts()
{
  // Outline fonts are never offered; here every face is an outline face, and a fixed-pitch one
  // stands for the bitmap faces the views were made for. Proportional faces are left out.
  std::vector<FontMetricsRecord> fonts;
  for (const QString& family : QFontDatabase::families()) {
    if (family.startsWith(QLatin1Char('.')) || !QFontDatabase::isFixedPitch(family))
      continue;
    // A face the views would draw as another one (a face of one style) is not offered: the
    // sample and the views would show a font other than the one chosen.
    FontAttributes probe;
    probe.faceName = family.left(31).toStdString();
    if (substitute(probe))
      continue;
    addFace(fonts, family, family.left(31).toStdString());
  }
  // "Tavix" has the sizes of the face it stands for at the default sizes.
  addFace(fonts, ViewFont::tavixFace(8, 14).family(), TavixFace);
  return fonts;
}

ConfigureFontPage::ConfigureFontPage(SettingsStore& store, QWidget* parent)
    : QWidget(parent), m_store(store), m_choice(ConfigureFontChoice::current(UserSettings))
{
  setObjectName(QStringLiteral("601"));
  auto* layout = new QGridLayout(this);

  m_faces = new QListWidget(this);
  m_faces->setObjectName(QStringLiteral("602"));
  m_points = new QListWidget(this);
  m_points->setObjectName(QStringLiteral("603"));
  layout->addWidget(new QLabel(QStringLiteral("Font facename"), this), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Point"), this), 0, 1);
  layout->addWidget(m_faces, 1, 0);
  layout->addWidget(m_points, 1, 1);

  auto* bold = new QRadioButton(QStringLiteral("Bold"), this);
  bold->setObjectName(QStringLiteral("604"));
  auto* italic = new QRadioButton(QStringLiteral("Italic"), this);
  italic->setObjectName(QStringLiteral("605"));
  auto* normal = new QRadioButton(QStringLiteral("Normal"), this);
  normal->setObjectName(QStringLiteral("611"));
  auto* styles = new QVBoxLayout;
  styles->addWidget(bold);
  styles->addWidget(italic);
  styles->addWidget(normal);
  layout->addLayout(styles, 1, 2);

  m_width = new QLineEdit(QStringLiteral("8"), this);
  m_width->setObjectName(QStringLiteral("606"));
  m_height = new QLineEdit(QStringLiteral("12"), this);
  m_height->setObjectName(QStringLiteral("607"));
  // Shown only: what they hold is never read.
  m_width->setReadOnly(true);
  m_height->setReadOnly(true);
  auto* sizes = new QGridLayout;
  sizes->addWidget(new QLabel(QStringLiteral("Character Width"), this), 0, 0);
  sizes->addWidget(m_width, 0, 1);
  sizes->addWidget(new QLabel(QStringLiteral("Character Height"), this), 1, 0);
  sizes->addWidget(m_height, 1, 1);
  layout->addLayout(sizes, 2, 0, 1, 2);

  m_sample = new FontSample([this]() -> const FontAttributes& { return m_choice.attributes(); }, this);
  m_sample->setObjectName(QStringLiteral("610"));
  m_sample->setMinimumSize(120, 48);
  layout->addWidget(m_sample, 2, 2);

  auto* enterButton = new QPushButton(QStringLiteral("Enter"), this);
  enterButton->setObjectName(QStringLiteral("608"));
  enterButton->setDefault(true);
  enterButton->setAutoDefault(true);
  auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("609"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(enterButton);
  buttons->addWidget(cancelButton);
  buttons->addStretch();
  layout->addLayout(buttons, 3, 0, 1, 3);

  connect(enterButton, &QPushButton::clicked, this, &ConfigureFontPage::enter);
  connect(cancelButton, &QPushButton::clicked, this, &ConfigureFontPage::cancelled);
  connect(bold, &QRadioButton::toggled, this, [this](bool on) {
    if (on)
      m_choice.chooseBold();
    m_sample->update();
  });
  connect(italic, &QRadioButton::toggled, this, [this](bool on) {
    if (on)
      m_choice.chooseItalic();
    m_sample->update();
  });
  connect(normal, &QRadioButton::toggled, this, [this](bool on) {
    if (on)
      m_choice.chooseNormal();
    m_sample->update();
  });
  // A choice is made when an item is selected. A click moves the current row before it selects
  // and a key selects before it moves the current row, so the selected item is the choice.
  connect(m_faces, &QListWidget::itemSelectionChanged, this, &ConfigureFontPage::faceChosen);
  connect(m_points, &QListWidget::itemSelectionChanged, this, &ConfigureFontPage::pointChosen);

  // The page opens on the font in force, face, size and style, so that Enter at once keeps it.
  m_fonts = installedFonts();
  const std::string currentPoint = listCurrentFont(m_fonts, UserSettings.font, UserSettings.chrh, UserSettings.chrw);
  for (const std::string& face : listedFaces(m_fonts))
    m_faces->addItem(QString::fromStdString(face));
  const auto current =
      m_faces->findItems(QString::fromStdString(UserSettings.font), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (!current.isEmpty()) {
    {
      const QSignalBlocker blocker(m_faces);
      m_faces->setCurrentItem(current.first());
    }
    listPointSizes();
    const auto point = m_points->findItems(QString::fromStdString(currentPoint), Qt::MatchExactly);
    if (!point.isEmpty()) {
      const QSignalBlocker blocker(m_points);
      m_points->setCurrentItem(point.first());
    }
  }
  m_width->setText(threeDigits(UserSettings.chrw));
  m_height->setText(threeDigits(UserSettings.chrh));
  if (m_choice.italic() != 0)
    italic->setChecked(true);
  else if (m_choice.bold() != 0)
    bold->setChecked(true);
  else
    normal->setChecked(true);
}

namespace {

std::string selectedText(const QListWidget* list, int length)
{
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? std::string() : selected.first()->text().left(length).toStdString();
}

} // namespace

std::string ConfigureFontPage::chosenFace() const
{
  return selectedText(m_faces, 31);
}

std::string ConfigureFontPage::chosenPoint() const
{
  return selectedText(m_points, 3);
}

void ConfigureFontPage::listPointSizes()
{
  const QSignalBlocker blocker(m_points);
  m_points->clear();
  for (const std::string& size : listedPointSizes(m_fonts, chosenFace()))
    m_points->addItem(QString::fromStdString(size));
}

void ConfigureFontPage::faceChosen()
{
  listPointSizes();
  if (m_points->count() > 0)
    m_points->setCurrentRow(0);
}

// When no record matches, choosePoint() gives null and the size fields keep their last numbers;
// the sample is repainted either way. A record of 8 by 14 shows as "008" and "014".
void ConfigureFontPage::pointChosen()
{
  if (const FontMetricsRecord* font = m_choice.choosePoint(m_fonts, chosenFace(), chosenPoint())) {
    m_width->setText(threeDigits(font->averageCharWidth));
    m_height->setText(threeDigits(font->maxBaselineExt));
  }
  m_sample->update();
}

void ConfigureFontPage::enter()
{
  m_choice.enter(m_fonts, chosenFace(), chosenPoint(), UserSettings, m_store);
  repaintViews();
}
