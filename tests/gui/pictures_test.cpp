// Every picture the tool bar and the help window draw exists and shows something at the
// smallest and largest sizes a button takes.

#include <QImage>
#include <QSet>
#include <QtTest>

#include "settings/qt/pictures.h"
#include "settings/tool_button.h"
#include "tools/help_table.h"

class PicturesTest : public QObject {
  Q_OBJECT

  // The ids the program asks for: each catalogue button's picture, the lit Tab and Include
  // pictures, the help window's title and button pictures.
  static QList<int> usedIds()
  {
    QSet<int> ids{272, 261, HelpTitlePicture};
    for (const ToolButton& button : ToolButtonCatalogue)
      ids.insert(button.bitmapId);
    for (const HelpPicture& picture : HelpPictures)
      ids.insert(picture.picture);
    QList<int> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }

  // Share of the picture's pixels that are drawn (not transparent), and the colours they use.
  static double coverage(const QImage& image, QSet<QRgb>* colours)
  {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (qAlpha(pixel) > 128) {
          ++drawn;
          colours->insert(pixel & 0xF0F0F0);
        }
      }
    return double(drawn) / (image.width() * image.height());
  }

private slots:
  void everyUsedPictureIsDrawnAtButtonSizes()
  {
    const QList<int> ids = usedIds();
    QCOMPARE(ids.size(), 21);  // 18 buttons, two lit pictures, the title
    for (const int id : ids) {
      for (const int side : {24, 64}) {
        // The title is drawn 15 lines wide and 6 high.
        const QSize size = id == HelpTitlePicture ? QSize(side * 5 / 2, side) : QSize(side, side);
        const QImage image = loadPicture(id, size).toImage();
        QCOMPARE(image.size(), size);
        QSet<QRgb> colours;
        const double share = coverage(image, &colours);
        // A blank, a speck or a flat fill all mean the picture did not render as drawn.
        QVERIFY2(share > 0.15, qPrintable(QStringLiteral("picture %1 at %2 px covers %3")
                                                              .arg(id).arg(side).arg(share)));
        QVERIFY2(colours.size() >= 3, qPrintable(QStringLiteral("picture %1 at %2 px").arg(id).arg(side)));
      }
    }
  }

  void onAndOffPicturesDiffer()
  {
    for (const auto& [off, on] : {std::pair{268, 272}, std::pair{260, 261}}) {
      const QImage a = loadPicture(off, QSize(24, 24)).toImage();
      const QImage b = loadPicture(on, QSize(24, 24)).toImage();
      QVERIFY2(a != b, qPrintable(QString::number(on)));
    }
  }

  void everyButtonHasAPictureOfItsOwn()
  {
    QSet<QByteArray> seen;
    for (const ToolButton& button : ToolButtonCatalogue) {
      const QImage image = loadPicture(button.bitmapId, QSize(32, 32)).toImage();
      const QByteArray bits(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
      QVERIFY2(!seen.contains(bits), button.text);
      seen.insert(bits);
    }
  }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
