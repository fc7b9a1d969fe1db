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

  void aWriteReplacesTheFileAndLeavesNothingBehind()
  {
    const QString folder = m_dir.filePath("replace");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/Tavix.ini";
    IniSettingsStore store(file);
    const int32_t x = 10;
    store.writeData("Main_x", &x, sizeof x);
    const ino_t before = inodeOf(file);
    QVERIFY(before != 0);
    const int32_t y = 20;
    store.writeData("Main_y", &y, sizeof y);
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
    first.writeString("Font", "Courier");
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
    IniSettingsStore later(file);
    QCOMPARE(later.readData("Added"), std::optional(added));
    QCOMPARE(later.readData("Old"), std::optional(old));
  }
};

QTEST_GUILESS_MAIN(IniSettingsStoreTest)
#include "ini_settings_store_test.moc"
