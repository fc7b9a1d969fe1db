#pragma once
// The user profile as an INI file: each key holds the setting's raw bytes.

#include <QSettings>

#include "settings/settings_store.h"

class IniSettingsStore : public SettingsStore {
public:
  // The file named by TAVIX_USER_PROFILE, else $XDG_CONFIG_HOME/Tavix/Tavix.ini.
  IniSettingsStore();
  explicit IniSettingsStore(const QString& fileName);

  static QString defaultFileName();
  QString fileName() const { return m_settings.fileName(); }

  std::optional<std::vector<uint8_t>> readData(std::string_view key) override;
  void writeData(std::string_view key, const void* data, size_t size) override;
  std::optional<std::string> readString(std::string_view key) override;
  void writeString(std::string_view key, std::string_view value) override;

private:
  QSettings m_settings;
};
