// The user profile's INI file is never written in place: each write makes a new file and puts it
// over the old one, so a write that cannot complete (a full disk, a read-only folder) leaves the
// old file whole, and a crash part way through leaves either the old file or the new one.

#include <QDir>
#include <QSettings>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "file_faults.h"

#include "settings/qt/ini_settings_store.h"

namespace {

ino_t inodeOf(const QString& path)
{
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QByteArray contentsOf(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<uint8_t> bytes(size_t count, char c)
{
  return std::vector<uint8_t>(count, static_cast<uint8_t>(c));
}

void writeContents(const QString& path, const QByteArray& contents)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(contents), contents.size());
}

QByteArray everyByte()
{
  QByteArray every;
  for (int b = 0; b < 256; ++b)
    every += static_cast<char>(b);
  return every;
}

// Every key and value as Qt's own settings class reads the file.
QVariantMap qtReading(const QString& path)
{
  QSettings settings(path, QSettings::IniFormat);
  QVariantMap values;
  for (const QString& key : settings.allKeys())
    if (!key.isEmpty())  // a line "=x": Qt lists it but will not look it up
      values[key] = settings.value(key);
  return values;
}

} // namespace

class IniSettingsStoreTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  // Files of earlier runs were written by Qt's own settings class, and tests read ours with it.
  void valuesReadAndWrittenAsQtDoes_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QByteArray every;
    for (int b = 0; b < 256; ++b)
      every += static_cast<char>(b);
    QTest::newRow("every byte") << every << QString();
    QTest::newRow("digits after NUL and escapes") << QByteArray("\0" "1\x7f" "a\n9", 6) << QString();
    QTest::newRow("separators and quotes") << QByteArray("a,b;c=d\"e\\f g ") << QStringLiteral("a,b;c=d\"e\\f");
    QTest::newRow("blanks at the ends, @ first") << QByteArray(" @x ") << QStringLiteral(" @lead and trail ");
    QTest::newRow("not ASCII") << QByteArray("\xe9\xff") << QStringLiteral("caf\u00e9 \u2192 /tmp/x.prf");
    QTest::newRow("empty") << QByteArray("") << QString();
  }

  void valuesReadAndWrittenAsQtDoes()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString ours = m_dir.filePath(QStringLiteral("ours-%1.ini").arg(QTest::currentDataTag()));
    {
      IniSettingsStore store(ours);
      store.writeData("Data", bytes.constData(), static_cast<size_t>(bytes.size()));
      store.writeString("Text", text.toStdString());
    }
    QSettings qt(ours, QSettings::IniFormat);
    QCOMPARE(qt.value("Data").typeId(), QMetaType::QByteArray);
    QCOMPARE(qt.value("Data").toByteArray(), bytes);
    QCOMPARE(qt.value("Text").toString(), text);

    const QString theirs = m_dir.filePath(QStringLiteral("theirs-%1.ini").arg(QTest::currentDataTag()));
    {
      QSettings writer(theirs, QSettings::IniFormat);
      writer.setValue("Data", bytes);
      writer.setValue("Text", text);
      writer.setValue("Number", 5);
    }
    IniSettingsStore store(theirs);
    const std::vector<uint8_t> expected(bytes.begin(), bytes.end());
    QCOMPARE(store.readData("Data"), std::optional(expected));
    QCOMPARE(store.readString("Text"), std::optional(text.toStdString()));
    // A value of another kind is no setting's bytes.
    QVERIFY(!store.readData("Number"));
    QVERIFY(!store.readData("Text"));
  }

  // Whatever the file holds, reading it and writing our keys back changes nothing else in it, and
  // doing so again and again gives the same bytes: the file never grows from run to run.
  void tenRunsGiveTheSameBytes_data()
  {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArrayList>("kept");  // lines that must stand in the file as they are
    const QByteArray main = "Main_x=@ByteArray(\\x1\\0\\0\\0)";
    QTest::newRow("a key in UTF-8") << QByteArray("[General]\nCaf\xc3\xa9=1\n") << QByteArrayList{"Caf\xc3\xa9=1"};
    QTest::newRow("an escaped plain letter") << QByteArray("[General]\nk%41=1\nk%=2\nk%U00=3\n")
                                             << QByteArrayList{"k%41=1", "k%=2", "k%U00=3"};
    {
      // Keys and values of every byte, in our section and in another.
      QByteArray lines;
      for (int b = 0; b < 256; ++b)
        lines += "k" + QByteArray(1, static_cast<char>(b)) + "=v" + QByteArray(1, static_cast<char>(b)) + "\n";
      QTest::newRow("every byte") << "[General]\n" + lines + "[Zzz]\n" + lines << QByteArrayList{"k\xe9=v\xe9"};
    }
    {
      const QString path = m_dir.filePath("qt-written.ini");
      {
        QSettings qt(path, QSettings::IniFormat);
        qt.setValue(QStringLiteral("k\u00e9"), 1);
        qt.setValue(QStringLiteral("arrow\u2192"), everyByte());
        qt.setValue(QStringLiteral("a/b"), QStringLiteral("caf\u00e9"));
        qt.setValue(QStringLiteral("Other/x"), QStringList{"p", "q"});
      }
      QTest::newRow("written by Qt") << contentsOf(path) << QByteArrayList{"k%E9=1", "arrow%U2192=\"@ByteArray(", "[Other]"};
    }
    QTest::newRow("blank lines in another section")
        << QByteArray("[Other]\na=1\n\n\n") << QByteArrayList{"[Other]\na=1\n\n\n"};
    QTest::newRow("CR LF and lone CR ends")
        << QByteArray("[General]\r\na=1\r\n\r\n[Other]\rb=2\r") << QByteArrayList{"a=1\r\n", "[Other]\rb=2\r"};
    QTest::newRow("no final line end") << QByteArray("[General]\na=1") << QByteArrayList{"a=1"};
    QTest::newRow("continued lines and comments")
        << QByteArray("; note\n[General]\na=x\\\ny\n#c=1\nb=\"q;r\"  ; why\n") << QByteArrayList{"a=x\\\ny\n", "b=\"q;r\"  ; why"};
    QTest::newRow("our key twice, escaped") << "[General]\nMain%5Fx=1\nz=2\n" + main + "\n" << QByteArrayList{"z=2"};
    QTest::newRow("empty") << QByteArray() << QByteArrayList{};
  }

  void tenRunsGiveTheSameBytes()
  {
    QFETCH(QByteArray, contents);
    QFETCH(QByteArrayList, kept);
    const QString file = m_dir.filePath(QStringLiteral("ten-%1.ini").arg(QTest::currentDataTag()));
    writeContents(file, contents);
    QVariantMap theirs = qtReading(file);
    theirs.remove(QStringLiteral("Main_x"));

    // Our values of every byte too: a string that is no UTF-8 and one that is.
    const QByteArray data = everyByte();
    const std::string texts[] = {everyByte().toStdString(), "caf\xc3\xa9 \xe2\x86\x92 /tmp/x.prf"};
    QByteArray first;
    for (int run = 1; run <= 10; ++run) {
      IniSettingsStore store(file);
      const int32_t x = run;
      if (run > 1) {
        QCOMPARE(store.readData("Main_x"), std::optional(std::vector<uint8_t>{uint8_t(run - 1), 0, 0, 0}));
        QCOMPARE(store.readData("Data"), std::optional(std::vector<uint8_t>(data.begin(), data.end())));
        QCOMPARE(store.readString("Text0"), std::optional(texts[0]));
        QCOMPARE(store.readString("Text1"), std::optional(texts[1]));
      }
      store.writeData("Main_x", &x, sizeof x);
      store.writeData("Data", data.constData(), static_cast<size_t>(data.size()));
      store.writeString("Text0", texts[0]);
      store.writeString("Text1", texts[1]);
      store.flush();
      QByteArray now = contentsOf(file);
      // Main_x differs from run to run: its first byte is the run's number.
      now.replace(QByteArray("Main_x=@ByteArray(\\x") + QByteArray::number(run + 256, 16).right(2).toUpper(),
                  "Main_x=@ByteArray(\\x??");
      if (run == 1)
        first = now;
      QCOMPARE(now, first);
    }
    for (const QByteArray& line : kept)
      QVERIFY2(first.contains(line), line.constData());
    // Qt reads every key that was there as before, and ours as we wrote them.
    QVariantMap after = qtReading(file);
    QCOMPARE(after.take(QStringLiteral("Main_x")).toByteArray(), QByteArray("\x0a\0\0\0", 4));
    QCOMPARE(after.take(QStringLiteral("Data")).toByteArray(), data);
    QCOMPARE(after.take(QStringLiteral("Text1")).toString(), QString::fromStdString(texts[1]));
    after.remove(QStringLiteral("Text0"));
    QCOMPARE(after, theirs);
  }

  // A key of any bytes is written as Qt writes it (a byte above 127 as %XX of its Latin-1
  // character) and read back as the same bytes, by us and by Qt.
  void keysOfEveryByteComeBackAsWritten()
  {
    const QString file = m_dir.filePath("every-key.ini");
    {
      IniSettingsStore store(file);
      for (int b = 0; b < 256; ++b) {
        const char key[] = {'k', static_cast<char>(b)};
        const uint8_t value = static_cast<uint8_t>(b);
        store.writeData(std::string_view(key, 2), &value, 1);
      }
    }
    QVERIFY(contentsOf(file).contains("\nk%E9=@ByteArray("));
    IniSettingsStore reread(file);
    QSettings qt(file, QSettings::IniFormat);
    for (int b = 0; b < 256; ++b) {
      const char key[] = {'k', static_cast<char>(b)};
      QCOMPARE(reread.readData(std::string_view(key, 2)), std::optional(std::vector<uint8_t>{uint8_t(b)}));
      if (b != '/')  // a group to Qt
        QCOMPARE(qt.value(QLatin1String(key, 2)).toByteArray(), QByteArray(1, static_cast<char>(b)));
    }
  }

  // The settings written during a run reach the file once, when the store is flushed or goes; a
  // file that no one may write is left as it is.
  void writesReachTheFileOnceAtTheEnd_data()
  {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("writable") << false;
    QTest::newRow("read-only") << true;
  }

  void writesReachTheFileOnceAtTheEnd()
  {
    QFETCH(bool, readOnly);
    const QString file = m_dir.filePath(QStringLiteral("once-%1.ini").arg(QTest::currentDataTag()));
    const QByteArray old = "[General]\nMain_y=@ByteArray(\\x2\\0\\0\\0)\n";
    writeContents(file, old);
    if (readOnly)
      QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup));
    const ino_t before = inodeOf(file);
    {
      IniSettingsStore store(file);
      for (int32_t i = 0; i < 12; ++i) {
        store.writeData("Main_x", &i, sizeof i);
        QCOMPARE(inodeOf(file), before);
        QCOMPARE(store.readData("Main_x"), std::optional(std::vector<uint8_t>{uint8_t(i), 0, 0, 0}));
      }
      store.flush();
      const ino_t flushed = inodeOf(file);
      QCOMPARE(flushed != before, !readOnly);
      store.flush();  // nothing new: no new file
      QCOMPARE(inodeOf(file), flushed);
      const int32_t y = 9;
      store.writeData("Main_y", &y, sizeof y);
    }
    IniSettingsStore reread(file);
    if (readOnly) {
      QCOMPARE(contentsOf(file), old);
      QCOMPARE(inodeOf(file), before);
      QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    } else {
      QCOMPARE(reread.readData("Main_x"), std::optional(std::vector<uint8_t>{11, 0, 0, 0}));
      QCOMPARE(reread.readData("Main_y"), std::optional(std::vector<uint8_t>{9, 0, 0, 0}));
    }
  }

  void aWriteReplacesTheFileAndLeavesNothingBehind()
  {
    const QString folder = m_dir.filePath("replace");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/Tavix.ini";
    IniSettingsStore store(file);
    const int32_t x = 10;
    store.writeData("Main_x", &x, sizeof x);
    store.flush();
    const ino_t before = inodeOf(file);
    QVERIFY(before != 0);
    const int32_t y = 20;
    store.writeData("Main_y", &y, sizeof y);
    store.flush();
    // A file written in place would keep its inode.
    QVERIFY(inodeOf(file) != before);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Tavix.ini"});
    IniSettingsStore again(file);
    QCOMPARE(again.readData("Main_x"), std::optional(std::vector<uint8_t>{10, 0, 0, 0}));
    QCOMPARE(again.readData("Main_y"), std::optional(std::vector<uint8_t>{20, 0, 0, 0}));
  }

  void keysAnotherRunWroteMeanwhileAreKept()
  {
    const QString file = m_dir.filePath("two-runs.ini");
    IniSettingsStore first(file);   // read before the other run writes
    IniSettingsStore second(file);
    const int32_t x = 7;
    second.writeData("Main_x", &x, sizeof x);
    second.flush();
    first.writeString("Font", "Courier");
    first.flush();
    IniSettingsStore reread(file);
    QCOMPARE(reread.readData("Main_x"), std::optional(std::vector<uint8_t>{7, 0, 0, 0}));
    QCOMPARE(reread.readString("Font"), std::optional<std::string>("Courier"));
  }

  void aWriteThatCannotCompleteLeavesTheOldFileWhole_data()
  {
    QTest::addColumn<bool>("diskFull");  // else the folder is read-only
    QTest::newRow("full disk") << true;
    QTest::newRow("read-only folder") << false;
  }

  void aWriteThatCannotCompleteLeavesTheOldFileWhole()
  {
    QFETCH(bool, diskFull);
    const QString folder = m_dir.filePath(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/Tavix.ini";
    IniSettingsStore store(file);
    const std::vector<uint8_t> old = bytes(2000, 'a');
    store.writeData("Old", old.data(), old.size());
    store.flush();
    const QByteArray before = contentsOf(file);
    QVERIFY(before.size() > 2000);

    const std::vector<uint8_t> added = bytes(8000, 'b');
    {
      // The new file would be about 10,000 bytes: the disk fills up a little past the old size.
      std::optional<DiskFullAfter> full;
      std::optional<PermissionsHonoured> honoured;
      if (diskFull) {
        full.emplace(static_cast<uint64_t>(before.size()) + 100);
      } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        honoured.emplace();
      }
      store.writeData("Added", added.data(), added.size());
      store.flush();
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(contentsOf(file), before);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Tavix.ini"});
    IniSettingsStore reread(file);
    QCOMPARE(reread.readData("Old"), std::optional(old));
    QVERIFY(!reread.readData("Added"));

    // Once there is room again, the next write brings the value that could not be written.
    const int32_t x = 5;
    store.writeData("Main_x", &x, sizeof x);
    store.flush();
    IniSettingsStore later(file);
    QCOMPARE(later.readData("Added"), std::optional(added));
    QCOMPARE(later.readData("Old"), std::optional(old));
  }
};

QTEST_GUILESS_MAIN(IniSettingsStoreTest)
#include "ini_settings_store_test.moc"
