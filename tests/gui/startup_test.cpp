// Start-up of the whole program offscreen: command line, first paint, settings at exit.

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <fstream>

#include "main_window_fixture.h"
#include "app/frame_rect.h"
#include "view/qt/view_frame.h"

#include "app/qt/application.h"
#include "settings/colour_table.h"
#include "settings/layout_state.h"
#include "settings/qt/ini_settings_store.h"
#include "settings/qt/pictures.h"
#include "app/qt/main_window.h"
#include "settings/user_settings.h"
#include "document/view_slot.h"
#include "language/file_type_list.h"

// Starts the main window against an INI store in the fixture's directory, lets the first paint
// run, and then compares the child windows, the recorded message boxes, the global state and the
// place kept in the settings. A test usually prepares files and stored values, calls startTavix
// with the command line's words, waits, and closes the window. The place helpers work as a pair:
// storePlace writes four values before a start, storedPlace reads them back after a close, and
// frameOfPlace turns them into screen coordinates. Every test names its own INI file, so stored
// settings do not pass from one to another.
class StartupTest : public QObject, public MainWindowFixture {
  Q_OBJECT


  static void storePlace(IniSettingsStore& store, const QRect& stored)
  {
    // The order x, y, width, height must match the keys below and the order in storedPlace. The
    // fixed 32-bit type makes each value four bytes, the only size storedPlace accepts.
    const int32_t values[] = {stored.x(), stored.y(), stored.width(), stored.height()};
    const char* keys[] = {"Main_x", "Main_y", "Main_w", "Main_h"};
    for (int i = 0; i < 4; ++i)
      store.writeData(keys[i], &values[i], sizeof values[i]);
  }

  static QRect storedPlace(const QString& file)
  {
    QSettings stored(file, QSettings::IniFormat);
    // Starts at zero, so a key that is absent reads back as 0 rather than as an undefined number.
    int32_t values[4] = {};
    const char* keys[] = {"Main_x", "Main_y", "Main_w", "Main_h"};
    for (int i = 0; i < 4; ++i) {
      const QByteArray bytes = stored.value(keys[i]).toByteArray();
      // A missing key gives an empty array and fails this test. Copying the bytes avoids reading
      // an int32_t through a pointer that may not be aligned.
      if (bytes.size() == 4)
        std::memcpy(&values[i], bytes.constData(), 4);
    }
    return QRect(values[0], values[1], values[2], values[3]);
  }

  // The frame the stored place (origin bottom left, y up) describes on the screen.
  static QRect frameOfPlace(const QRect& stored)
  {
    // The stored y is the distance from the screen's bottom to the frame's bottom edge, while Qt
    // wants the top edge. On a screen 800 high, the place 10,20,600,400 has its top at 800 - 20 -
    // 400 = 380.
    return QRect(stored.x(), MainWindow::storedScreenHeight() - stored.y() - stored.height(), stored.width(),
                 stored.height());
  }

  // Waits until the window is shown and its first paint's work has run.
  static bool firstPaintDone(MainWindow& window)
  {
    // Exposure has to come first; the short wait after it keeps the event loop running so that
    // work queued by the paint can finish.
    if (!QTest::qWaitForWindowExposed(&window))
      return false;
    QTest::qWait(30);
    return true;
  }

  QStringList titles(MainWindow& window)
  {
    // subWindowList() gives creation order by default, so the names can be compared with the order
    // in which the files were opened.
    QStringList names;
    for (QMdiSubWindow* frame : window.client()->subWindowList())
      names << frame->windowTitle();
    return names;
  }

private slots:
  // Qt Test calls this before every test function and every data row, so messages are being
  // recorded before a window is started.
  void init() { recordMessages(); }

  void commandLineFileOpensAtFirstPaint()
  {
    const QString longPath = writeFile(
        "a/rather/long/directory/path/that/goes/well/past/thirty-one/characters/main.c", "int main;\r\n");
    const QString other = writeFile("X.PAS", "begin end.\r\n");
    IniSettingsStore store(m_dir.filePath("profile.ini"));
    auto window = startTavix(store, {longPath.toStdString()});
    // The file opens only once events are processed, hence the retrying compare. Waiting here also
    // makes sure the first view exists before openFile adds the second, which the checks on slot 0
    // rely on.
    QTRY_COMPARE(window->client()->subWindowList().size(), 1);
    window->openFile(other, 3);
    QCOMPARE(titles(*window), (QStringList{longPath, other}));
    // The language comes from the upper-cased copy of the type: "main.c" is C.
    QCOMPARE(ViewSlots[0].language, 5);
    // The line end closes the single record; it does not begin an empty second one.
    QCOMPARE(ViewSlots[0].recordCount, 1);
    QVERIFY(m_boxes.isEmpty());
    window->close();
  }

  void aNameThatIsNotValidTextStillOpens()
  {
    // The byte E9 followed by a full stop is not valid UTF-8, so the name is built as raw bytes
    // and never passes through a QString.
    const std::string name = QFile::encodeName(m_dir.path()).toStdString() + "/caf\xe9.c";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program looks for it.
    std::ofstream(name, std::ios::binary) << "x\r\n";
    IniSettingsStore store(m_dir.filePath("bytes.ini"));
    auto window = startTavix(store, {name});
    QTRY_COMPARE(window->client()->subWindowList().size(), 1);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(ViewSlots[0].recordCount, 1);
    window->close();
  }

  // A line end in a file's name would break its title bar and Window menu item into two lines:
  // both show it as a symbol, while the title the program keeps is the name as given.
  void aNameWithALineEndShowsItAsASymbol()
  {
    const QString file = m_dir.filePath(QStringLiteral("two\nlines.c"));
    std::ofstream(QFile::encodeName(file).toStdString(), std::ios::binary) << "x\r\n";
    IniSettingsStore store(m_dir.filePath("newline.ini"));
    auto window = startTavix(store, {QFile::encodeName(file).toStdString()});
    QTRY_COMPARE(window->client()->subWindowList().size(), 1);
    auto* frame = qobject_cast<ViewFrame*>(window->client()->subWindowList().first());
    QVERIFY(frame != nullptr);
    QVERIFY(frame->windowTitle().contains(QLatin1Char('\n')));
    QVERIFY(!frame->titleText().contains(QLatin1Char('\n')));
    // U+240A is the single character that pictures a line feed, so the title bar stays on one
    // line.
    QVERIFY(frame->titleText().contains(QChar(0x240A)));
    QMenu* menu = window->findChild<QMenu*>(QStringLiteral("800"));
    QVERIFY(menu != nullptr);
    // The check inside the loop would also pass if the view were not in the menu at all; this flag
    // proves that its item was seen.
    bool listed = false;
    for (QAction* action : menu->actions()) {
      QVERIFY(!action->text().contains(QLatin1Char('\n')));
      listed = listed || action->text().contains(QChar(0x240A));
    }
    QVERIFY(listed);
    window->close();
  }

  void badCommandLineIsReportedAtFirstPaint()
  {
    IniSettingsStore store(m_dir.filePath("bad.ini"));
    auto window = startTavix(store, {"a.c", "b", "c"});
    QTRY_COMPARE(m_boxes, QStringList{"error|Invalid parameter.|Tavix parameter error"});
    // None of the words is opened as a file, not even the first.
    QVERIFY(window->client()->subWindowList().isEmpty());
    window->close();
  }

  void missingFileIsReported()
  {
    IniSettingsStore store(m_dir.filePath("missing.ini"));
    const QString missing = m_dir.filePath("nowhere.c");
    auto window = startTavix(store, {missing.toStdString()});
    QTRY_COMPARE(m_boxes, QStringList{"error|Tavix - can not allocate file !|" + missing});
    window->close();
  }

  void storedProfileLoadsFirstThenTheCommandLineOne()
  {
    // The stored one gives the window; the command line's file-type list, read last, wins.
    const QString stored = writeFile("profiles/stored.prf", "File_type=\"A37,ASM,PAS,(PLS,PLX),(C,CPP,H),FOR,ABC,\"\r\n"
                                                            "Window=\"10,20,600,400\"\r\n");
    // A type's number is its position in the list, with a bracketed group counting as one: A37 is
    // 1, the C group is 5 and ABC is 7, so XYZ is 8. Only this list has XYZ, so the result shows
    // which profile was read last.
    const QString named = writeFile("named.prf", "File_type=\"A37,ASM,PAS,(PLS,PLX),(C,CPP,H),FOR,ABC,XYZ,\"\r\n");
    IniSettingsStore store(m_dir.filePath("profiles.ini"));
    store.writeString("Profile", stored.toStdString());
    auto window = startTavix(store, {"/p", named.toStdString()});
    QVERIFY(firstPaintDone(*window));
    // The named profile has no Window line, so the place from the stored one must survive it.
    QCOMPARE(window->frameGeometry(), frameOfPlace(QRect(10, 20, 600, 400)));
    QCOMPARE(languageOfFile("x.XYZ"), 8);
    QVERIFY(m_boxes.isEmpty());
    window->close();
  }

  void storedProfileThatCannotBeOpenedIsReported()
  {
    IniSettingsStore store(m_dir.filePath("lost.ini"));
    store.writeString("Profile", m_dir.filePath("nowhere.prf").toStdString());
    auto window = startTavix(store, {});
    QTRY_COMPARE(m_boxes, QStringList{"error|Invalid parameter.|Tavix parameter error"});
    window->close();
  }

  void storedMainWindowPlaceWinsOverTheProfilesWindowLine()
  {
    const QString profile = writeFile("window.prf", "Window=\"10,20,600,400\"\r\n");
    IniSettingsStore store(m_dir.filePath("place.ini"));
    store.writeString("Profile", profile.toStdString());
    // Differs from the profile's Window line in all four numbers, so the frame shows which source
    // was used.
    const QRect stored(30, 50, 520, 380);
    storePlace(store, stored);
    auto window = startTavix(store, {});
    QVERIFY(firstPaintDone(*window));
    QCOMPARE(window->frameGeometry(), frameOfPlace(stored));
    // The profile's child size stays: only the main window's place is stored.
    QCOMPARE(QSize(Layout.ChildWidth, Layout.ChildHeight), QSize(480, 300));
    window->close();
  }

  void storedColour1IsColourEntry20()
  {
    IniSettingsStore store(m_dir.filePath("colour.ini"));
    // Its three colour bytes all differ, so a swap of channels would be noticed.
    const uint32_t colour = 0x123456;
    store.writeData("COLOUR1", &colour, sizeof colour);
    auto window = startTavix(store, {});
    // Checked without waiting for a paint: the table must be filled by the time startTavix
    // returns.
    QCOMPARE(ColourTable[20], colour);
    QCOMPARE(colourRgb(20), colour);
    window->close();
  }

  void firstViewOpensAtTheChildSizeOfTheProfileOrTheDefaults_data()
  {
    QTest::addColumn<QByteArray>("profile");
    QTest::addColumn<QSize>("childSize");
    // An empty profile stands for a start without the /p words.
    QTest::newRow("defaults") << QByteArray() << QSize(500, 300);
    QTest::newRow("Window line") << QByteArray("Window=\"10,20,600,400\"\r\n") << QSize(480, 300);
  }

  void firstViewOpensAtTheChildSizeOfTheProfileOrTheDefaults()
  {
    QFETCH(QByteArray, profile);
    QFETCH(QSize, childSize);
    const QString file = writeFile("first.c", "int x;\r\n");
    const QString settings = m_dir.filePath(QStringLiteral("child-%1.ini").arg(QTest::currentDataTag()));
    IniSettingsStore store(settings);
    std::vector<std::string> words{file.toStdString()};
    if (!profile.isEmpty())
      words.insert(words.end(), {"/p", writeFile("child.prf", profile).toStdString()});
    auto window = startTavix(store, words);
    QTRY_COMPARE(window->client()->subWindowList().size(), 1);
    QMdiSubWindow* frame = window->client()->subWindowList().first();
    // At the top left of the client.
    QCOMPARE(frame->geometry(), QRect(QPoint(0, 0), childSize));
    QVERIFY(m_boxes.isEmpty());
    // Resizing the main window afterwards derives the child size from the client again.
    window->resize(760, 560);
    const QSize client = window->client()->viewport()->size();
    // Integer arithmetic with an upper limit: a client of 750 by 500 gives min(600, 625) = 600 and
    // min(400, 375) = 375.
    const QSize derived(std::min(600, 5 * client.width() / 6), std::min(400, 3 * client.height() / 4));
    QTRY_COMPARE(frame->size(), derived);
    QCOMPARE(QSize(Layout.ChildWidth, Layout.ChildHeight), derived);
    window->close();
  }

  // A profile's Window line of no size would put the frame below the screen and give views no
  // size: both are brought to the smallest size that can be used, the frame onto the screen.
  void aProfileWindowOfNoSizeIsBroughtOntoTheScreen()
  {
    const QString file = writeFile("nosize.c", "int x;\r\n");
    IniSettingsStore store(m_dir.filePath(QStringLiteral("nosize.ini")));
    auto window = startTavix(store, {file.toStdString(), "/p", writeFile("nosize.prf", "Window=\"0,0,-5,0\"\r\n").toStdString()});
    QVERIFY(firstPaintDone(*window));
    const QRect area = window->screen()->availableGeometry();
    QVERIFY(area.contains(window->frameGeometry()));
    QVERIFY(window->frameGeometry().width() >= MinimumFrameWidth);
    QVERIFY(window->frameGeometry().height() >= MinimumFrameHeight);
    QTRY_COMPARE(window->client()->subWindowList().size(), 1);
    const QSize view = window->client()->subWindowList().first()->size();
    QVERIFY2(view.width() >= 100 && view.height() >= 100, qPrintable(QString("%1x%2").arg(view.width()).arg(view.height())));
    window->close();
  }

  void mainFramePlaceComesBackUnchangedAfterARestart_data()
  {
    QTest::addColumn<QRect>("stored");  // x, y from the bottom left, width, height; null: none stored
    QTest::addColumn<QRect>("expected");
    QTest::newRow("defaults") << QRect() << QRect(0, 60, 635, 420);
    QTest::newRow("stored") << QRect(70, 45, 560, 390) << QRect(70, 45, 560, 390);
  }

  void mainFramePlaceComesBackUnchangedAfterARestart()
  {
    QFETCH(QRect, stored);
    QFETCH(QRect, expected);
    const QString file = m_dir.filePath(QStringLiteral("place-%1.ini").arg(QTest::currentDataTag()));
    // A file left in place would give the defaults row a stored place to read.
    QFile::remove(file);
    // The second run reads only what the first wrote at closing, so a place that shifted by the
    // frame's borders on each save would fail here.
    for (int run = 0; run < 2; ++run) {
      IniSettingsStore store(file);
      if (run == 0 && !stored.isNull())
        storePlace(store, stored);
      auto window = startTavix(store, {});
      QVERIFY(firstPaintDone(*window));
      // The whole frame, borders included, is what the stored place describes.
      QVERIFY(window->frameGeometry() != window->geometry());
      QCOMPARE(window->frameGeometry(), frameOfPlace(expected));
      // Closing writes the place, so it must come before the file is read.
      QVERIFY(window->close());
      QCOMPARE(storedPlace(file), expected);
    }
  }

  void placeOffTheScreenComesBackOntoIt_data()
  {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QSize>("size");  // the frame's size as it opens
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int screenHeight = MainWindow::storedScreenHeight();
    QTest::newRow("right of the screen") << QRect(area.right() + 200, 100, 400, 300) << QSize(400, 300);
    QTest::newRow("below the screen") << QRect(50, -900, 400, 300) << QSize(400, 300);
    // The top edge works out at screenHeight - (screenHeight - 100) - 300 = -200, so the title bar
    // could not be reached.
    QTest::newRow("title bar above the screen") << QRect(50, screenHeight - 100, 400, 300) << QSize(400, 300);
    QTest::newRow("left of the screen") << QRect(-1000, 100, 400, 300) << QSize(400, 300);
    QTest::newRow("larger than the screen") << QRect(-100, -100, area.width() + 500, area.height() + 400)
                                            << area.size();
  }

  void placeOffTheScreenComesBackOntoIt()
  {
    QFETCH(QRect, stored);
    QFETCH(QSize, size);
    IniSettingsStore store(m_dir.filePath(QStringLiteral("off-%1.ini").arg(QTest::currentDataTag())));
    storePlace(store, stored);
    auto window = startTavix(store, {});
    QVERIFY(firstPaintDone(*window));
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(window->frameGeometry()), qPrintable(QString("%1,%2 %3x%4").arg(window->frameGeometry().x())
        .arg(window->frameGeometry().y()).arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
    QCOMPARE(window->frameGeometry().size(), size);
    // Brought in by the least distance: the edge that was off the screen now lies on its border.
    const QRect frame = window->frameGeometry();
    const QRect asked = frameOfPlace(stored);
    // Either the frame touches the left or right border, or it was not moved sideways at all.
    QVERIFY(frame.left() == area.left() || frame.right() == area.right() || frame.left() == asked.left());
    QVERIFY(frame.top() == area.top() || frame.bottom() == area.bottom() || frame.top() == asked.top());
    window->close();
  }

  void mainFrameAndViewFramesCarryTheirIcons()
  {
    const QString file = writeFile("icon.c", "int x;\r\n");
    IniSettingsStore store(m_dir.filePath("icons.ini"));
    auto window = startTavix(store, {file.toStdString()});
    QTRY_COMPARE(window->client()->subWindowList().size(), 1);
    const auto image = [](const QIcon& icon) { return icon.pixmap(QSize(32, 32)).toImage(); };
    const QImage main = loadPicture(256, QSize(32, 32)).toImage();
    const QImage view = loadPicture(257, QSize(32, 32)).toImage();
    // If the two pictures were equal, the comparisons below could not tell swapped icons apart.
    QVERIFY(main != view);
    for (const QImage& picture : {main, view}) {
      // Drawn, not blank: a good part of it is opaque.
      int opaque = 0;
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
          opaque += qAlpha(picture.pixel(x, y)) > 200 ? 1 : 0;
      // More than 300 of the 1024 pixels must be nearly or fully opaque.
      QVERIFY(opaque > 300);
    }
    QCOMPARE(image(window->windowIcon()), main);
    QCOMPARE(image(window->client()->subWindowList().first()->windowIcon()), view);
    window->close();
  }

  void settingsAreWrittenAtExitButNotTheMaximisedWindow()
  {
    const QString file = m_dir.filePath("exit.ini");
    // Declared outside both blocks because the second start and the final check compare against
    // it.
    QSize frame;
    {
      // The block ends the window first and then its store, so the second start begins with a
      // fresh store on the same file.
      IniSettingsStore store(file);
      auto window = startTavix(store, {});
      QVERIFY(firstPaintDone(*window));
      window->resize(700, 500);
      // resize() sets the size without the borders, so the whole frame is measured here rather
      // than assumed to be 700 by 500.
      frame = window->frameGeometry().size();
      // Waits until the settings have taken in the new width; closing earlier could store the old
      // one.
      QTRY_COMPARE(UserSettings.mainW, frame.width());
      QVERIFY(window->close());
    }
    {
      IniSettingsStore store(file);
      auto window = startTavix(store, {});
      QVERIFY(firstPaintDone(*window));
      QCOMPARE(window->frameGeometry().size(), frame);
      window->showMaximized();
      QTRY_VERIFY(window->isMaximized());
      QVERIFY(window->close());
    }
    // The second run was closed while maximised, yet the size stored must still be the one from
    // the first run.
    QCOMPARE(storedPlace(file).size(), frame);
  }
};

// The class with Q_OBJECT is defined in this source, so its generated moc code has to be included
// after it.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
