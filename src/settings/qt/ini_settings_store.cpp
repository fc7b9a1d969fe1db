#include "settings/qt/ini_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "settings/replace_file.h"

namespace {

QString keyOf(std::string_view key)
{
  return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

QString IniSettingsStore::defaultFileName()
{
  const QByteArray named = qgetenv("TAVIX_USER_PROFILE");
  if (!named.isEmpty())
    return QString::fromLocal8Bit(named);
  QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
  if (config.isEmpty())
    config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/Tavix/Tavix.ini");
}

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultFileName()) {}

IniSettingsStore::IniSettingsStore(const QString& fileName) : m_fileName(fileName)
{
  // A file that cannot be read, or that holds garbage, gives what can be made of it: every
  // setting it does not hold whole keeps its default.
  if (!readFile(m_contents))
    m_contents = IniContents{};
}

bool IniSettingsStore::readFile(IniContents& contents) const
{
  const QFileInfo info(m_fileName);
  if (!info.exists() && !info.isSymLink()) {
    contents = IniContents{};
    return true;
  }
  QFile file(m_fileName);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly))
    return false;
  contents = IniContents::parse(file.readAll());
  return file.error() == QFileDevice::NoError;
}

IniSettingsStore::~IniSettingsStore()
{
  flush();
}

bool IniSettingsStore::readOnly() const
{
  const QFileInfo info(m_fileName);
  if (!info.exists())
    return false;
  // Root may write anything: a file whose mode grants no one writing is still meant to stay.
  const QFile::Permissions writers = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  return !info.isWritable() || (info.permissions() & writers) == 0;
}

void IniSettingsStore::write(std::string_view key, IniValue value)
{
  const QString name = keyOf(key);
  m_contents.set(name, value);
  m_unwritten[name] = std::move(value);
}

void IniSettingsStore::flush()
{
  if (m_unwritten.empty())
    return;
  // What another run wrote since we read the file stays; our own keys go over it. A file that
  // is there but cannot be read is not ours to replace: nothing is written then.
  IniContents onDisk;
  if (readOnly() || !readFile(onDisk))
    return;
  const QByteArray before = onDisk.format();
  for (const auto& [k, v] : m_unwritten)
    onDisk.set(k, v);
  const QByteArray text = onDisk.format();
  if (text == before) {
    m_unwritten.clear();
    return;
  }
  QDir().mkpath(QFileInfo(m_fileName).absolutePath());
  const QByteArray path = QFile::encodeName(m_fileName);
  if (replaceFile(std::string(path.constData(), static_cast<size_t>(path.size())), text.constData(),
                  static_cast<size_t>(text.size())))
    m_unwritten.clear();
}

std::optional<std::vector<uint8_t>> IniSettingsStore::readData(std::string_view key)
{
  const std::optional<IniValue> found = m_contents.find(keyOf(key));
  if (!found || found->kind != IniValue::Bytes)
    return std::nullopt;
  const QByteArray& bytes = found->bytes;
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void IniSettingsStore::writeData(std::string_view key, const void* data, size_t size)
{
  write(key, IniValue::ofBytes(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size))));
}

std::optional<std::string> IniSettingsStore::readString(std::string_view key)
{
  const std::optional<IniValue> found = m_contents.find(keyOf(key));
  if (!found)
    return std::nullopt;
  switch (found->kind) {
  case IniValue::Text: return found->text.toStdString();
  case IniValue::Bytes: return found->bytes.toStdString();
  case IniValue::Other: break;
  }
  return std::nullopt;
}

void IniSettingsStore::writeString(std::string_view key, std::string_view value)
{
  // Text that is not UTF-8 (a path in another encoding) would not come back as its bytes: it is
  // kept as bytes, which reading a string takes as well.
  const QByteArray bytes(value.data(), static_cast<qsizetype>(value.size()));
  const QString text = QString::fromUtf8(bytes);
  if (text.toUtf8() == bytes)
    write(key, IniValue::ofText(text));
  else
    write(key, IniValue::ofBytes(bytes));
}
