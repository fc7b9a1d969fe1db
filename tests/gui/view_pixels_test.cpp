// What a source view shows on the screen after scrolls and cursor moves that repaint only a part
// of it: exactly the picture a full repaint of the same state gives. The pixels are read back
// from the window's backing store, not painted afresh as QWidget::grab would.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include <climits>
#include <functional>

#include "main_window_fixture.h"
#include "shown_pixels.h"

#include "settings/user_settings.h"
#include "document/view_slot.h"
#include "view/view_metrics.h"
#include "view/qt/source_view_widget.h"
#include "view/qt/qt_canvas.h"
#include "view/qt/view_frame.h"
#include "view/qt/view_renderer.h"

namespace {

const QString TestData = QStringLiteral(TAVIX_TEST_DATA);

struct Step {
  const char* name;
  std::function<void()> act;
};

} // namespace

class ViewPixelsTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  int m_slot = -1;
  int m_savedFlashTime = 0;

  SourceViewWidget* view() { return static_cast<SourceViewWidget*>(ViewSlots[m_slot].client); }
  QWidget* text() { return view()->viewport(); }
  ViewSlot& slot() { return ViewSlots[m_slot]; }

  // The picture the view shows now and the one a full repaint of the same state gives.
  bool agreesWithFullRepaint(const char* step) { return ::agreesWithFullRepaint(text(), QString::fromLatin1(step)); }

  void runSteps(const QList<Step>& steps)
  {
    for (const Step& step : steps) {
      step.act();
      QVERIFY2(agreesWithFullRepaint(step.name), step.name);
    }
  }

  ViewFrame* frame() { return static_cast<ViewFrame*>(static_cast<QWidget*>(slot().frame)); }

  // Whether the caret shows at the cursor, which stands on a blank cell of the background.
  bool caretShows()
  {
    const QImage shown = shownPixels(text());
    const int x = 6 + (slot().markColumn - 1 - slot().firstColumn) * 8;
    const int y = (slot().markRecord - slot().topRecord) * UserSettings.lineHeight + FontDescender + 7;
    return shown.pixel(x, y) == 0xFF000000u;
  }

  // The frame's title bar as it stands in the backing store.
  QImage titleBarPixels()
  {
    const QImage shown = shownPixels(frame());
    return shown.copy(0, 0, shown.width(), text()->mapTo(frame(), QPoint(0, 0)).y());
  }

  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(view(), k, modifiers); }
  void vertical(QAbstractSlider::SliderAction action) { view()->verticalScrollBar()->triggerAction(action); }
  void horizontal(QAbstractSlider::SliderAction action) { view()->horizontalScrollBar()->triggerAction(action); }
  // Puts the cursor at (record, column) and lets the view repaint all of it.
  void placeCursor(int record, int column)
  {
    slot().markRecord = slot().markEndRecord = record;
    slot().markColumn = slot().markEndColumn = column;
    text()->update();
    settlePaints();
  }

private slots:
  void initTestCase()
  {
    m_savedFlashTime = QApplication::cursorFlashTime();
    // A steady caret: the two pictures compared must not differ by a flash between them.
    QApplication::setCursorFlashTime(0);
  }
  void cleanupTestCase() { QApplication::setCursorFlashTime(m_savedFlashTime); }

  void init()
  {
    QVERIFY(startMainWindow());
    m_window->openFile(TestData + "/view/pixels.c", 5);
    QMdiSubWindow* frame = m_window->client()->activeSubWindow();
    QVERIFY(frame != nullptr);
    const auto found = slotOfClient(frame->widget());
    QVERIFY(found);
    m_slot = *found;
    view()->setFocus();
    QTRY_VERIFY(text()->height() > 10 * UserSettings.lineHeight);
    QVERIFY(QTest::qWaitForWindowExposed(view()));
    settlePaints();
  }

  void cleanup()
  {
    stopMainWindow();
    QApplication::setCursorFlashTime(0);
  }

  void partialRepaintsEqualAFullRepaint_data()
  {
    QTest::addColumn<bool>("insertMode");
    QTest::addColumn<bool>("grid");
    QTest::newRow("box caret") << false << false;
    QTest::newRow("insert caret, grid") << true << true;
  }

  void partialRepaintsEqualAFullRepaint()
  {
    QFETCH(bool, insertMode);
    QFETCH(bool, grid);
    UserSettings.grid = grid ? 1 : 0;
    if (insertMode)
      slot().flags2 |= InsertMode;
    else
      slot().flags2 &= ~InsertMode;
    placeCursor(5, 3);
    QVERIFY(agreesWithFullRepaint("start"));
    const int rows = text()->height() / UserSettings.lineHeight;
    runSteps({
        // The first lines lie in a comment that starts above them once the window moves on.
        {"line down", [&] { vertical(QAbstractSlider::SliderSingleStepAdd); }},
        {"line down again", [&] { vertical(QAbstractSlider::SliderSingleStepAdd); }},
        {"line up", [&] { vertical(QAbstractSlider::SliderSingleStepSub); }},
        {"line up to the top", [&] { vertical(QAbstractSlider::SliderSingleStepSub); }},
        // Keywords at the left edge stop being keywords when their first letter scrolls out.
        {"column right", [&] { horizontal(QAbstractSlider::SliderSingleStepAdd); }},
        {"column right again", [&] { horizontal(QAbstractSlider::SliderSingleStepAdd); }},
        {"column left", [&] { horizontal(QAbstractSlider::SliderSingleStepSub); }},
        {"cursor right", [&] { key(Qt::Key_Right); }},
        {"cursor down", [&] { key(Qt::Key_Down); }},
        {"cursor left", [&] { key(Qt::Key_Left); }},
        {"cursor up", [&] { key(Qt::Key_Up); }},
        {"column left to the start", [&] { horizontal(QAbstractSlider::SliderSingleStepSub); }},
        // Down from the last whole row scrolls the window by a line.
        {"cursor to the bottom", [&] { placeCursor(rows, 4); }},
        {"cursor down past the bottom", [&] { key(Qt::Key_Down); }},
        {"cursor down past the bottom again", [&] { key(Qt::Key_Down); }},
        // A caret at column 0 stands half in the margin, which one-line scrolls do not move.
        {"caret at column 0", [&] { placeCursor(slot().topRecord + 3, 0); }},
        {"line down with the caret at column 0", [&] { vertical(QAbstractSlider::SliderSingleStepAdd); }},
        {"line up with the caret at column 0", [&] { vertical(QAbstractSlider::SliderSingleStepSub); }},
        {"column right with the caret at column 0", [&] { horizontal(QAbstractSlider::SliderSingleStepAdd); }},
        {"column left with the caret at column 0", [&] { horizontal(QAbstractSlider::SliderSingleStepSub); }},
        // The grid line of column 10 comes into the margin, which column scrolls do not move.
        {"columns right to 8", [&] {
           for (int i = 0; i < 8; ++i)
             horizontal(QAbstractSlider::SliderSingleStepAdd);
         }},
        {"column right to 9", [&] { horizontal(QAbstractSlider::SliderSingleStepAdd); }},
        {"column right to 10", [&] { horizontal(QAbstractSlider::SliderSingleStepAdd); }},
        {"column left to 9", [&] { horizontal(QAbstractSlider::SliderSingleStepSub); }},
        {"cursor up past the top", [&] {
           placeCursor(slot().topRecord, 6);
           key(Qt::Key_Up);
         }},
    });
  }

  void theCaretFlashesAndShowsAtOnceAfterAKey()
  {
    slot().flags2 &= ~InsertMode;
    // Record 5 is '{' and nothing more: column 5 onwards is background.
    placeCursor(5, 5);
    QApplication::setCursorFlashTime(600);
    key(Qt::Key_Right);
    QVERIFY(caretShows());
    QTRY_VERIFY_WITH_TIMEOUT(!caretShows(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(caretShows(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!caretShows(), 2000);
    // A key brings it back at once, wherever the flash stood.
    key(Qt::Key_Right);
    QVERIFY(caretShows());
    QCOMPARE(slot().markColumn, 7);

    // A flash time of 0: the caret stands still.
    QApplication::setCursorFlashTime(0);
    key(Qt::Key_Left);
    QTest::qWait(500);
    QVERIFY(caretShows());
  }

  void theTitleShowsEveryNewPositionAtOnce()
  {
    UserSettings.statementNo = 1;
    frame()->update();
    settlePaints();
    // Page Down, Page Up and Home repaint the view only, a column move without a caret in sight
    // repaints nothing; the title bar follows each of them.
    const QList<Step> steps{
        {"page down", [&] { key(Qt::Key_PageDown); }},
        {"page down again", [&] { key(Qt::Key_PageDown); }},
        {"page up", [&] { key(Qt::Key_PageUp); }},
        {"home", [&] { key(Qt::Key_Home); }},
        {"cursor right", [&] { key(Qt::Key_Right); }},
        // A jump made elsewhere (a dialog's goto) and the view repainted.
        {"jump", [&] {
           slot().topRecord = 40;
           text()->update();
         }},
    };
    for (const Step& step : steps) {
      step.act();
      const QImage shown = titleBarPixels();
      frame()->update();
      const QImage full = titleBarPixels();
      const QString difference = firstDifference(shown, full);
      QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(step.name, difference)));
    }
    QCOMPARE(frame()->positionText(), QStringLiteral("00040:%1").arg(slot().markColumn, 3, 10, QLatin1Char('0')));
  }

  void aLongTitleGivesWayInItsMiddle()
  {
    UserSettings.statementNo = 1;
    const QString name = frame()->windowTitle();
    QCOMPARE(frame()->titleText(), name);
    const QString longName =
        QStringLiteral("/a/very/long/directory/name/that/runs/on/and/on/").repeated(4) + "pixels.c";
    frame()->setWindowTitle(longName);
    const QString shown = frame()->titleText();
    QVERIFY2(shown.endsWith(QStringLiteral("pixels.c")), qPrintable(shown));
    QVERIFY2(shown.startsWith(QStringLiteral("/a/very")), qPrintable(shown));
    QVERIFY(shown.contains(QChar(0x2026)));
    // The elided title ends left of the position.
    const QRect position = frame()->positionRect(frame()->positionText());
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    QVERIFY(QFontMetrics(bold).horizontalAdvance(shown) < position.left());
    // Just left of the position the title bar shows its background, as with a short title.
    const auto strip = [&] {
      frame()->update();
      return titleBarPixels().copy(position.left() - 5, position.top(), 5, position.height());
    };
    const QImage besideLong = strip();
    frame()->setWindowTitle(QStringLiteral("x"));
    QVERIFY2(firstDifference(besideLong, strip()).isEmpty(), qPrintable(firstDifference(besideLong, strip())));
    frame()->setWindowTitle(longName);
    // Without the position the title takes the whole label, and still keeps its end.
    UserSettings.statementNo = 0;
    const QString whole = frame()->titleText();
    QVERIFY2(whole.endsWith(QStringLiteral("pixels.c")) && whole.size() > shown.size(), qPrintable(whole));
  }

  // An exit module may ask for any rectangle: one with corners at the ends of the int range
  // covers the whole window, and one wholly off it draws nothing, with no overflow on the way.
  void anExitModulesHugeRectangleFillsTheWindow()
  {
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      ViewMetrics metrics;
      metrics.width = image.width();
      metrics.height = image.height();
      QtCanvas canvas(painter, QPoint(0, image.height()), metrics, QFont(), QFont());
      canvas.fillRectRgb(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0xFF0000);
      canvas.fillRectRgb(INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX, 0x0000FF);
      canvas.fillRectRgb(INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10, 0x0000FF);
    }
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        QCOMPARE(image.pixel(x, y) & 0xFFFFFF, 0xFF0000u);
  }

  void aBandPaintedAloneLooksAsInAFullPaint()
  {
    // Box drawing and accented capitals stand taller than a line band; whatever part of the
    // window a paint covers, its pixels come out as a full paint draws them.
    ViewRenderer renderer;
    const QSize size = text()->size();
    QImage full(size, QImage::Format_RGB32);
    {
      QPainter painter(&full);
      QVERIFY(renderer.paintInto(painter, size, m_slot, QRect(QPoint(0, 0), size)));
    }
    const int H = UserSettings.lineHeight;
    const int D = FontDescender;  // as the paint measured it
    // Record 5 has an O with diaeresis at index 37; its dots stand above the line's band, over
    // the lowest rows of record 4, and show there.
    QCOMPARE(slot().topRecord, 1);
    const QRect dots(6 + 37 * 8, 4 * H + D - 3, 8, 3);
    bool dotsShow = false;
    for (int y = dots.top(); y <= dots.bottom(); ++y)
      for (int x = dots.left(); x <= dots.right(); ++x)
        dotsShow = dotsShow || full.pixel(x, y) != 0xFFFFFFFFu;
    QVERIFY(dotsShow);
    QList<QRect> parts;
    for (int row = 1; row * H < size.height(); ++row) {
      const int bandTop = (row - 1) * H + D;  // Qt y of the row's band, which reaches D below the baseline
      parts << QRect(0, bandTop, size.width(), H) << QRect(0, bandTop + H / 2, size.width(), 2);
    }
    for (const QRect& part : parts) {
      QImage image(size, QImage::Format_RGB32);
      image.fill(Qt::magenta);
      {
        QPainter painter(&image);
        painter.setClipRect(part);
        renderer.paintInto(painter, size, m_slot, part);
      }
      const QString difference = firstDifference(image.copy(part), full.copy(part));
      QVERIFY2(difference.isEmpty(),
               qPrintable(QStringLiteral("rows %1 to %2: %3").arg(part.top()).arg(part.bottom()).arg(difference)));
    }
  }
};

QTEST_MAIN(ViewPixelsTest)
#include "view_pixels_test.moc"
