// The help window opened by Help (F1): its scroll table, the title picture above the text, the
// pictures beside the tool bar descriptions, Help on an open window and F3.

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

#include "main_window_fixture.h"

#include "tools/help_table.h"
#include "tools/qt/help_window.h"

class HelpWindowTest : public QObject, public MainWindowFixture {
  Q_OBJECT

  HelpWindow* help() { return qobject_cast<HelpWindow*>(m_window->helpWindow()); }

  HelpWindow* openHelp()
  {
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    return help();
  }

  QImage pageImage() { return help()->page()->grab().toImage(); }

  static int lineHeight() { return UserSettings.lineHeight; }

  // The title picture's ground colour: nothing else on the first screens of text uses it.
  static int titlePixels(const QImage& image, int* leftmost = nullptr)
  {
    int count = 0;
    int left = image.width();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFF80) {
          ++count;
          left = std::min(left, x);
        }
    if (leftmost != nullptr)
      *leftmost = left;
    return count;
  }

  // Pixels of rows [top, bottom) and columns [left, right) that `test` accepts.
  template <typename Test>
  static int pixelsIn(const QImage& image, QRect rect, Test test)
  {
    int count = 0;
    rect &= image.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        if (test(QColor(image.pixel(x, y))))
          ++count;
    return count;
  }
  static bool blackish(const QColor& c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; }
  static bool darkCyanish(const QColor& c)
  {
    return c.red() + 60 < c.green() && std::abs(c.green() - c.blue()) < 30;
  }

private slots:
  void init() { QVERIFY(startMainWindow()); }
  void cleanup() { stopMainWindow(); }

  void helpOpensAtTheNextViewsPlaceWithItsTitleAndScrollRange()
  {
    HelpWindow* window = openHelp();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("Help"));
    QCOMPARE(m_window->client()->activeSubWindow(), window);
    QCOMPARE(window->size(), QSize(Layout.ChildWidth, Layout.ChildHeight));
    QCOMPARE(window->geometry().bottom() + 1, m_window->client()->viewport()->height() - Layout.CascadeY);
    QCOMPARE(window->position(), 0);
    QCOMPARE(window->scrollBar()->minimum(), 0);
    QCOMPARE(window->scrollBar()->maximum(), HelpLineCount);
    QVERIFY(!window->windowIcon().isNull());
    // The help window is no view: commands on the active view do not find it.
    QVERIFY(Layout.ActiveView != window->page());
  }

  void scrollTable()
  {
    HelpWindow* window = openHelp();
    QVERIFY(window != nullptr);
    const int k = window->page()->height() / lineHeight();
    QVERIFY(k > 5);
    struct Case {
      int from;
      Qt::Key key;
      int to;
    };
    const int last = HelpLineCount - 1;
    const Case cases[] = {
        {last, Qt::Key_Down, last}, {last - 1, Qt::Key_Down, last}, {0, Qt::Key_Down, 1},
        {0, Qt::Key_Up, 0},       {5, Qt::Key_Up, 4},
        {0, Qt::Key_PageDown, k - 1}, {last - k / 2, Qt::Key_PageDown, last},
        {50, Qt::Key_PageUp, 50 - k + 1}, {3, Qt::Key_PageUp, 0},
        {40, Qt::Key_Home, 0},    {3, Qt::Key_End, last},
        {9, Qt::Key_Return, 9},   {9, Qt::Key_A, 9},
    };
    for (const Case& c : cases) {
      window->moveTo(c.from);
      QTest::keyClick(window->page(), c.key);
      const QString what = QStringLiteral("key %1 at %2").arg(c.key, 0, 16).arg(c.from);
      QVERIFY2(window->position() == c.to, qPrintable(what + ": " + QString::number(window->position())));
      QVERIFY2(window->scrollBar()->value() == c.to, qPrintable(what));
    }

    // The scroll bar's own arrows and its slider go through the same table.
    window->moveTo(last);
    window->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(window->position(), last);
    QCOMPARE(window->scrollBar()->value(), last);
    window->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(window->position(), last - 1);
    window->scrollBar()->setSliderDown(true);
    window->scrollBar()->setSliderPosition(30);
    window->scrollBar()->setSliderDown(false);
    QCOMPARE(window->position(), 30);
  }

  // A view's width cuts the longest lines: they are reached sideways with the arrow keys and the
  // horizontal scroll bar, and the text moves left by what the scroll bar shows.
  void longLinesScrollSideways()
  {
    HelpWindow* window = openHelp();
    QVERIFY(window != nullptr);
    QScrollBar* side = window->sideScrollBar();
    QVERIFY(side->isVisible());
    QVERIFY2(side->maximum() > 0, qPrintable(QString::number(side->maximum())));
    window->moveTo(40);  // "Button 2 - Locate isolated label, ..." is on screen
    QTest::qWait(20);
    const QImage left = pageImage();
    QTest::keyClick(window->page(), Qt::Key_Right);
    QCOMPARE(window->sideOffset(), UserSettings.columnWidth);
    QCOMPARE(side->value(), window->sideOffset());
    QTest::keyClick(window->page(), Qt::Key_Left);
    QTest::keyClick(window->page(), Qt::Key_Left);
    QCOMPARE(window->sideOffset(), 0);

    // A real click on the scroll bar's trough, right of its slider, pages to the end.
    for (int i = 0; i < 40 && window->sideOffset() < side->maximum(); ++i)
      QTest::mouseClick(side, Qt::LeftButton, {}, QPoint(side->width() - side->height() - 2, side->height() / 2));
    QCOMPARE(window->sideOffset(), side->maximum());
    QTest::qWait(20);
    const QImage right = pageImage();
    // What stood a scroll's width further right now stands at the left edge.
    const int shift = window->sideOffset();
    const int w = window->page()->width() - shift;
    QVERIFY(w > 20);
    QCOMPARE(right.copy(0, 0, w, right.height()), left.copy(shift, 0, w, left.height()));
    QVERIFY(right != left);
    QTest::keyClick(window->page(), Qt::Key_Right);
    QCOMPARE(window->sideOffset(), side->maximum());
  }

  void titlePictureStandsAboveLineZeroUntilSevenLinesDown()
  {
    HelpWindow* window = openHelp();
    QVERIFY(window != nullptr);
    const int h = lineHeight();
    QWidget* page = window->page();

    int left = 0;
    QVERIFY(titlePixels(pageImage(), &left) > 0);
    const int centred = (page->width() - 15 * h) / 2;
    QVERIFY2(left >= centred && left <= centred + 3, qPrintable(QString::number(left)));

    // Line 0 is blank and line 1 black; line 1's band is the first text band below the picture.
    for (int i = 0; i < 5; ++i)
      QTest::keyClick(page, Qt::Key_Down);
    QVERIFY(titlePixels(pageImage()) > 0);
    QTest::keyClick(page, Qt::Key_Down);
    QCOMPARE(window->position(), 6);
    QCOMPARE(pixelsIn(pageImage(), QRect(0, 0, page->width(), h), blackish), 0);
    QTest::keyClick(page, Qt::Key_Down);
    QCOMPARE(window->position(), 7);
    const QImage seven = pageImage();
    QCOMPARE(titlePixels(seven), 0);
    QVERIFY(pixelsIn(seven, QRect(0, 0, page->width(), h), blackish) > 10);

    // A page narrower than the picture starts it at the left edge.
    QTest::keyClick(page, Qt::Key_Home);
    window->resize(15 * h / 2, window->height());
    QTRY_VERIFY(page->width() < 15 * h);
    QVERIFY(titlePixels(pageImage(), &left) > 0);
    QVERIFY2(left <= 3, qPrintable(QString::number(left)));
  }

  void descriptionsStandIndentedBesideTheirPictures()
  {
    HelpWindow* window = openHelp();
    QVERIFY(window != nullptr);
    const int h = lineHeight();
    const int c = UserSettings.columnWidth;
    const int r = 3 * h;
    window->moveTo(116);
    // At 116 line 110 is the first line: "- Backout deleted records." (114) has its baseline
    // five lines down, the Backout picture (line 115) covers rows 3 h to 6 h from c.
    const QImage image = pageImage();
    const QRect band(0, 4 * h + 2, image.width(), h - 2);
    QCOMPARE(pixelsIn(image, band.intersected(QRect(0, 0, 2 * c + r - 1, image.height())), darkCyanish), 0);
    QVERIFY(pixelsIn(image, band.intersected(QRect(2 * c + r, 0, image.width(), image.height())), darkCyanish) > 10);
    const QColor back(image.pixel(image.width() - 2, image.height() - 2));
    QVERIFY(pixelsIn(image, QRect(c, 3 * h, r, r), [&](const QColor& p) { return p != back; }) > r * r / 10);
    QCOMPARE(pixelsIn(image, QRect(0, 3 * h, c, r), [&](const QColor& p) { return p != back; }), 0);
  }

  void helpOnAnOpenWindowBringsItToTheFrontWhereItWas()
  {
    HelpWindow* window = openHelp();
    QVERIFY(window != nullptr);
    for (int i = 0; i < 3; ++i)
      QTest::keyClick(window->page(), Qt::Key_Down);
    auto* other = m_window->client()->addSubWindow(new QWidget);
    other->show();
    m_window->client()->setActiveSubWindow(other);
    QCOMPARE(m_window->client()->subWindowList(QMdiArea::StackingOrder).last(), other);

    QTest::keyClick(m_window.get(), Qt::Key_F1);
    QCOMPARE(help(), window);
    QCOMPARE(window->position(), 3);
    QCOMPARE(window->scrollBar()->value(), 3);
    QTRY_COMPARE(m_window->client()->subWindowList(QMdiArea::StackingOrder).last(), window);
    QTRY_COMPARE(m_window->client()->activeSubWindow(), window);
  }

  void f3ClosesTheHelpWindowOnly()
  {
    QPointer<HelpWindow> window = openHelp();
    QVERIFY(window != nullptr);
    QTest::keyClick(window->page(), Qt::Key_Down);
    window->page()->setFocus();
    QTest::keyClick(window->page(), Qt::Key_F3);
    QTRY_VERIFY(window.isNull());
    QVERIFY(m_window->helpWindow() == nullptr);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_boxes.isEmpty());

    // The next Help makes a new window at the top.
    HelpWindow* again = openHelp();
    QVERIFY(again != nullptr);
    QCOMPARE(again->position(), 0);
  }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
