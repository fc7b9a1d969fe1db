// The source view widget offscreen: real key, mouse, scroll-bar and drop events on views of the
// examples, and what they repaint.

#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "dialog_fixture.h"

#include "settings/layout_state.h"
#include "settings/qt/ini_settings_store.h"
#include "app/qt/main_window.h"
#include "settings/user_settings.h"
#include "document/view_slot.h"
#include "language/isolated_label.h"

namespace {

// Remembers the rectangles of the paints a widget receives.
class PaintRecorder : public QObject {
public:
  QList<QRect> rects;
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      rects << static_cast<QPaintEvent*>(event)->rect();
    return false;
  }
};

const QString Examples = QStringLiteral(TAVIX_EXAMPLES);

} // namespace

class SourceViewTest : public QObject, public DialogFixture {
  Q_OBJECT

  // Opens an example in a new view and gives it the focus; returns its slot.
  int open(const QString& name, int language) { return openInFocusedView(Examples + "/" + name, language); }

private slots:
  void init()
  {
    resetIsolatedLabel();
    QVERIFY(startMainWindow());
  }

  void cleanup() { stopMainWindow(); }

  void keysScrollAndMoveTheCursor()
  {
    const int s = open("sample.a37", 1);
    QVERIFY(s >= 0);
    ViewSlot& slot = ViewSlots[s];
    QTRY_VERIFY(text(s)->height() > 5 * 14);
    QCOMPARE(Layout.ActiveView, ViewSlots[s].client);
    const int rows = text(s)->height() / 14;

    QTest::keyClick(view(s), Qt::Key_PageDown);
    QCOMPARE(slot.topRecord, std::min(rows, slot.recordCount - 1));
    QTest::keyClick(view(s), Qt::Key_Home);
    QCOMPARE(slot.topRecord, 1);
    QTest::keyClick(view(s), Qt::Key_End);
    QCOMPARE(slot.topRecord, slot.recordCount);
    QTest::keyClick(view(s), Qt::Key_Home);

    // Alt+3 stores the top record, Ctrl+3 brings it back.
    QTest::keyClick(view(s), Qt::Key_F8);
    const int marked = slot.topRecord;
    QVERIFY(marked > 1);
    QTest::keyClick(view(s), Qt::Key_3, Qt::AltModifier);
    QCOMPARE(slot.bookmarks[3], marked);
    QTest::keyClick(view(s), Qt::Key_Home);
    QTest::keyClick(view(s), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(slot.topRecord, marked);
    QTest::keyClick(view(s), Qt::Key_Home);

    // Tab stays in the view and moves to the next stop.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(2, 2));
    QCOMPARE(slot.markRecord, 2);
    QCOMPARE(slot.markColumn, 2);
    QTest::keyClick(view(s), Qt::Key_Tab);
    QCOMPARE(slot.markColumn, 8);
    QVERIFY(view(s)->hasFocus());
    QTest::keyClick(view(s), Qt::Key_Down);
    QCOMPARE(slot.markRecord, 3);
    QTest::keyClick(view(s), Qt::Key_Insert);
    QCOMPARE(slot.flags2 & InsertMode, 0);
  }

  void aCursorMoveRepaintsOnlyAroundTheCursor()
  {
    const int s = open("sample.c", 5);
    QTRY_VERIFY(text(s)->height() > 5 * 14);
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(3, 4));
    QVERIFY(QTest::qWaitForWindowExposed(view(s)));
    QTest::qWait(50);
    PaintRecorder recorder;
    text(s)->installEventFilter(&recorder);
    QTest::keyClick(view(s), Qt::Key_Right);
    QTRY_VERIFY(!recorder.rects.isEmpty());
    QTest::qWait(50);
    for (const QRect& rect : recorder.rects)
      QVERIFY2(rect.height() <= 3 * 14 && rect.width() < text(s)->width() / 2,
               qPrintable(QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height())));
    // A one-line scroll moves the pixels and repaints only the line it uncovers.
    recorder.rects.clear();
    view(s)->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QTRY_VERIFY(!recorder.rects.isEmpty());
    QTest::qWait(50);
    for (const QRect& rect : recorder.rects)
      QVERIFY2(rect.height() <= 2 * 14, qPrintable(QStringLiteral("%1x%2").arg(rect.width()).arg(rect.height())));

    // An option of the main window repaints the whole text.
    recorder.rects.clear();
    m_window->runCommand(403);
    QTRY_VERIFY(!recorder.rects.isEmpty());
    QCOMPARE(recorder.rects.first(), text(s)->rect());
    text(s)->removeEventFilter(&recorder);
  }

  void clicksDragsAndTheLabel()
  {
    const int s = open("sample.a37", 1);
    ViewSlot& slot = ViewSlots[s];
    QTRY_VERIFY(text(s)->height() > 6 * 14);
    // Record 2 is 'SAMPLE   CSECT': a click in the middle of its third character.
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(3, 2));
    QCOMPARE(slot.markRecord, 2);
    QCOMPARE(slot.markColumn, 3);
    QCOMPARE(QByteArray(IsolatedLabel.text, IsolatedLabel.length), QByteArray("SAMPLE"));
    QVERIFY(!slot.has(AreaMarked));

    // A drag from record 5 column 5 up to record 3 column 2 is put in order on release.
    QTest::mousePress(text(s), Qt::LeftButton, {}, cell(5, 5));
    QMouseEvent move(QEvent::MouseMove, cell(2, 3), text(s)->mapToGlobal(cell(2, 3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text(s), &move);
    QVERIFY(slot.has(AreaMarked));
    QTest::mouseRelease(text(s), Qt::LeftButton, {}, cell(2, 3));
    QCOMPARE(slot.markRecord, 3);
    QCOMPARE(slot.markColumn, 2);
    QCOMPARE(slot.markEndRecord, 5);
    QCOMPARE(slot.markEndColumn, 5);
    QVERIFY(!slot.has(ButtonDown));

    // Button 2 locates the label; a double click, whose first click isolates SAMPLE, opens its
    // definition in a built-in language without a question.
    QTest::mouseClick(text(s), Qt::RightButton, {}, cell(3, 2));
    QTest::mouseClick(text(s), Qt::LeftButton, {}, cell(3, 2));
    QTest::mouseDClick(text(s), Qt::LeftButton, {}, cell(3, 2));
    QVERIFY(m_boxes.isEmpty());
  }

  void holdingTheButtonOutsideTheTextScrollsUntilReleased()
  {
    const int s = open("sample.a37", 1);
    ViewSlot& slot = ViewSlots[s];
    QTRY_VERIFY(text(s)->height() > 6 * 14);
    const int rows = text(s)->height() / 14;
    QVERIFY(slot.recordCount > rows + 2);
    const auto dragTo = [&](const QPoint& at) {
      QMouseEvent move(QEvent::MouseMove, at, text(s)->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(text(s), &move);
    };

    // Far below the window: the first step comes at once and the end goes to the last line.
    QTest::mousePress(text(s), Qt::LeftButton, {}, cell(3, 2));
    const QPoint below(cell(3, 1).x(), text(s)->height() + 500);
    dragTo(below);
    QCOMPARE(slot.topRecord, 2);
    QCOMPARE(slot.markEndRecord, 2 + rows - 1);
    // One line a step, up to the last record but one at the top.
    QTRY_COMPARE(slot.topRecord, slot.recordCount - 1);
    QCOMPARE(slot.markEndRecord, slot.recordCount);
    QVERIFY(slot.has(AreaMarked));
    QTest::mouseRelease(text(s), Qt::LeftButton, {}, below);
    QVERIFY(!slot.has(ButtonDown));
    const int top = slot.topRecord;
    QTest::qWait(3 * SourceViewWidget::AutoScrollIntervalMs);
    QCOMPARE(slot.topRecord, top);

    // Far above: back to the first record, with the end on the first line all the way.
    QTest::mousePress(text(s), Qt::LeftButton, {}, cell(3, 2));
    const QPoint above(cell(3, 1).x(), -500);
    dragTo(above);
    QCOMPARE(slot.topRecord, top - 1);
    QCOMPARE(slot.markEndRecord, top - 1);
    QTRY_COMPARE(slot.topRecord, 1);
    QCOMPARE(slot.markEndRecord, 1);
    QTest::mouseRelease(text(s), Qt::LeftButton, {}, above);
  }

  void scrollBarsDriveTheViewLogic()
  {
    const int s = open("sample.pas", 3);
    ViewSlot& slot = ViewSlots[s];
    QTRY_COMPARE(view(s)->verticalScrollBar()->maximum(), slot.recordCount);
    view(s)->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(slot.topRecord, 2);
    QCOMPARE(view(s)->verticalScrollBar()->value(), 2);
    view(s)->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(slot.topRecord, 1);
    view(s)->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(slot.firstColumn, 1);
    QCOMPARE(view(s)->horizontalScrollBar()->value(), 1);
    QCOMPARE(view(s)->horizontalScrollBar()->maximum(), 255);
  }

  void everyMoveOfTheVerticalBarMovesTheView()
  {
    const int s = open("sample.pas", 3);
    ViewSlot& slot = ViewSlots[s];
    QScrollBar* bar = view(s)->verticalScrollBar();
    QTRY_COMPARE(bar->maximum(), slot.recordCount);
    // The bar's context menu: Bottom, Top, and Scroll here, which sets the value straight.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(slot.topRecord, slot.recordCount);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(slot.topRecord, 1);
    bar->setValue(7);
    QCOMPARE(slot.topRecord, 7);
    // A wheel over the bar: Qt moves the bar itself, three lines a notch, and the view follows.
    const QPoint middle(bar->width() / 2, bar->height() / 2);
    QWheelEvent wheel(middle, bar->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &wheel);
    QCOMPARE(bar->value(), 10);
    QCOMPARE(slot.topRecord, 10);
    // The thumb moves the view when it is let go, not while it is dragged.
    bar->setSliderDown(true);
    bar->setSliderPosition(4);
    QCOMPARE(slot.topRecord, 10);
    bar->setSliderDown(false);
    QCOMPARE(slot.topRecord, 4);
    // The view's own moves take the bar along and do not come back from it.
    QTest::keyClick(view(s), Qt::Key_End);
    QTRY_COMPARE(bar->value(), slot.recordCount);
    QCOMPARE(slot.topRecord, slot.recordCount);
    QTest::keyClick(view(s), Qt::Key_Home);
    QTRY_COMPARE(bar->value(), 1);
    QCOMPARE(slot.topRecord, 1);
    // The same for the horizontal bar.
    view(s)->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(slot.firstColumn, 255);
    view(s)->horizontalScrollBar()->setValue(12);
    QCOMPARE(slot.firstColumn, 12);
  }

  void theWheelGathersSmallTurnsAndShiftTurnsItSideways()
  {
    const int s = open("sample.pas", 3);
    ViewSlot& slot = ViewSlots[s];
    QTRY_VERIFY(text(s)->height() > 6 * 14);
    const QPoint at = cell(5, 3);
    const auto turn = [&](QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      QWheelEvent wheel(at, text(s)->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                        false);
      QApplication::sendEvent(text(s), &wheel);
    };
    // A touchpad's notch in four pieces makes three one-line scrolls, each as soon as it is whole.
    QList<int> tops;
    for (int i = 0; i < 4; ++i) {
      turn(QPoint(0, -30));
      tops << slot.topRecord;
    }
    QCOMPARE(tops, (QList<int>{1, 2, 3, 4}));
    turn(QPoint(0, 120));
    QCOMPARE(slot.topRecord, 1);
    // Each step is a one-line scroll: the first one switches comment suppression off.
    slot.set(CommentsSuppressed, true);
    turn(QPoint(0, -40));
    QCOMPARE(slot.topRecord, 2);
    QVERIFY(!slot.has(CommentsSuppressed));

    // Shift turns the wheel sideways; so does a sideways wheel or touchpad.
    turn(QPoint(0, -120), Qt::ShiftModifier);
    QCOMPARE(slot.firstColumn, 3);
    QCOMPARE(slot.topRecord, 2);
    turn(QPoint(-120, 0));
    QCOMPARE(slot.firstColumn, 6);
    for (int i = 0; i < 4; ++i)
      turn(QPoint(30, 0));
    QCOMPARE(slot.firstColumn, 3);
    QCOMPARE(view(s)->horizontalScrollBar()->value(), 3);
    QCOMPARE(slot.topRecord, 2);
  }

  void profileLanguagesRefuseStructureAndComments()
  {
    const int s = open("sample.for", 7);
    QTest::keyClick(view(s), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(view(s), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(m_boxes, (QStringList{"info|Structure not supported for this language.|Tavix",
                                   "info|Comment suppression not supported for this language.|Tavix"}));
  }

  void filesDroppedOnAViewOpenInNewViews()
  {
    const int s = open("sample.c", 5);
    auto* mime = new QMimeData;
    QFile mainC(m_dir.filePath("main.c"));
    QVERIFY(mainC.open(QIODevice::WriteOnly));
    mainC.write("int main(void) { return 0; }\n");
    mainC.close();
    mime->setUrls({QUrl::fromLocalFile(Examples + "/sample.pas"), QUrl::fromLocalFile(Examples + "/sample.asm"),
                   QUrl::fromLocalFile(mainC.fileName())});
    const QPoint at = cell(3, 3);
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text(s), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(text(s), &drop);
    int open = 0;
    QList<int> languages;
    for (const ViewSlot& slot : ViewSlots)
      if (slot.inUse()) {
        ++open;
        languages << slot.language;
      }
    QCOMPARE(open, 4);
    // The names are lower case: the language comes from their upper-cased types.
    QCOMPARE(languages, (QList<int>{5, 3, 2, 5}));
    delete mime;
  }
};

QTEST_MAIN(SourceViewTest)
#include "source_view_test.moc"
