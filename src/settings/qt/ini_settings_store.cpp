#include "settings/qt/ini_settings_store.h"

#include <QDir>
#include <QStandardPaths>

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

IniSettingsStore::IniSettingsStore(const QString& fileName) : m_settings(fileName, QSettings::IniFormat) {}

std::optional<std::vector<uint8_t>> IniSettingsStore::readData(std::string_view key)
{
  const QVariant value = m_settings.value(keyOf(key));
  if (!value.isValid() || value.typeId() != QMetaType::QByteArray)
    return std::nullopt;
  const QByteArray bytes = value.toByteArray();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void IniSettingsStore::writeData(std::string_view key, const void* data, size_t size)
{
  m_settings.setValue(keyOf(key), QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)));
  m_settings.sync();
}

std::optional<std::string> IniSettingsStore::readString(std::string_view key)
{
  const QVariant value = m_settings.value(keyOf(key));
  if (!value.isValid())
    return std::nullopt;
  return value.toString().toStdString();
}

void IniSettingsStore::writeString(std::string_view key, std::string_view value)
{
  m_settings.setValue(keyOf(key), QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
  m_settings.sync();
}
