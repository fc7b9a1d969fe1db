// Start-up of the whole program offscreen: command line, first paint, settings at exit.

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "main_window_fixture.h"

#include "app/qt/application.h"
#include "settings/qt/ini_settings_store.h"
#include "app/qt/main_window.h"
#include "settings/user_settings.h"
#include "document/view_slot.h"
#include "language/file_type_list.h"

class StartupTest : public QObject, public MainWindowFixture {
  Q_OBJECT


  QString writeFile(const QString& relative, const QByteArray& text)
  {
    const QString path = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
  }

  QStringList titles(MainWindow& window)
  {
    QStringList names;
    for (QMdiSubWindow* frame : window.client()->subWindowList())
      names << frame->windowTitle();
    return names;
  }

private slots:
  void init() { recordMessages(); }

  void commandLineFileOpensAtFirstPaint()
  {
    const QString longPath = writeFile(
        "a/rather/long/directory/path/that/goes/well/past/thirty-one/characters/main.c", "int main;\r\n");
    const QString other = writeFile("X.PAS", "begin end.\r\n");
    IniSettingsStore store(m_dir.filePath("profile.ini"));
    auto window = startTavix(store, {longPath.toStdString()});
    QTRY_COMPARE(window->client()->subWindowList().size(), 1);
    window->openFile(other, 3);
    QCOMPARE(titles(*window), (QStringList{longPath, other}));
    // The language comes from the upper-cased copy of the type: "main.c" is C.
    QCOMPARE(ViewSlots[0].language, 5);
    QCOMPARE(ViewSlots[0].recordCount, 1);
    QVERIFY(m_boxes.isEmpty());
    window->close();
  }

  void aNameThatIsNotValidTextStillOpens()
  {
    const std::string name = QFile::encodeName(m_dir.path()).toStdString() + "/caf\xe9.c";
    std::ofstream(name, std::ios::binary) << "x\r\n";
    IniSettingsStore store(m_dir.filePath("bytes.ini"));
    auto window = startTavix(store, {name});
    QTRY_COMPARE(window->client()->subWindowList().size(), 1);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(ViewSlots[0].recordCount, 1);
    window->close();
  }

  void badCommandLineIsReportedAtFirstPaint()
  {
    IniSettingsStore store(m_dir.filePath("bad.ini"));
    auto window = startTavix(store, {"a.c", "b", "c"});
    QTRY_COMPARE(m_boxes, QStringList{"error|Invalid parameter.|Tavix parameter error"});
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
    const QString named = writeFile("named.prf", "File_type=\"A37,ASM,PAS,(PLS,PLX),(C,CPP,H),FOR,ABC,XYZ,\"\r\n");
    IniSettingsStore store(m_dir.filePath("profiles.ini"));
    store.writeString("Profile", stored.toStdString());
    auto window = startTavix(store, {"/p", named.toStdString()});
    QCOMPARE(window->width(), 600);
    QCOMPARE(languageOfFile("x.XYZ"), 8);
    QTRY_VERIFY(window->isVisible());
    QTest::qWait(20);
    QVERIFY(m_boxes.isEmpty());
    window->close();
  }

  void settingsAreWrittenAtExitButNotTheMaximisedWindow()
  {
    const QString file = m_dir.filePath("exit.ini");
    {
      IniSettingsStore store(file);
      auto window = startTavix(store, {});
      QTRY_VERIFY(window->isVisible());
      window->resize(700, 500);
      QTRY_COMPARE(UserSettings.mainW, 700);
      QVERIFY(window->close());
    }
    {
      IniSettingsStore store(file);
      auto window = startTavix(store, {});
      QCOMPARE(window->width(), 700);
      window->showMaximized();
      QTRY_VERIFY(window->isMaximized());
      QVERIFY(window->close());
    }
    QSettings stored(file, QSettings::IniFormat);
    const QByteArray width = stored.value("Main_w").toByteArray();
    QCOMPARE(width.size(), 4);
    QCOMPARE(*reinterpret_cast<const int32_t*>(width.constData()), 700);
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
