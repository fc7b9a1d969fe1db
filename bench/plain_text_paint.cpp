/*
 * Draws a slot's records with a single font and pen and no language colouring, each converted from
 * code page 437 to UTF-16 first; the GUI application must exist before the first paint.
 */
#include "bench/plain_text_paint.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "settings/user_settings.h"
#include "document/view_slot.h"
#include "settings/code_page_437.h"

void ensureGuiApplication()
{
  if (QCoreApplication::instance() != nullptr)
    return;
  // Set before the constructor below, which reads it to choose the platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt keeps references to argc and argv, so they must outlive this call.
  static int argc = 1;
  static char name[] = "tavix_bench";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // lives as long as the benchmark program
}

int64_t plainTextPaint(const ViewSlot& slot, QImage& image, int rows, int firstRow)
{
  QPainter painter(&image);
  const int H = UserSettings.lineHeight;
  if (firstRow == 0 && rows * H >= image.height())
    painter.fillRect(image.rect(), Qt::white);
  else
    painter.fillRect(QRect(0, firstRow * H, image.width(), rows * H), Qt::white);
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(Qt::blue);
  int64_t drawn = 0;
  for (int row = firstRow; row < firstRow + rows; ++row) {
    // Record numbers start at 1 but positions at 0: top record 1, row 0 gives position 0.
    const auto position = LocateRecord(slot, slot.topRecord - 1 + row);
    if (!position)
      break;
    const SourceRecord& record = position->record();
    const std::u16string text = cp437ToUnicode(std::string_view(record.text(), static_cast<size_t>(record.length())));
    // The y is the text's baseline, 3 pixels above the row's bottom edge.
    painter.drawText(UserSettings.TextMarginX, (row + 1) * UserSettings.lineHeight - 3,
                     QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    drawn += record.length();
  }
  return drawn;
}
