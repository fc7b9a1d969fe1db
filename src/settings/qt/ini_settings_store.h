#pragma once
// The user profile as an INI file: each key holds the setting's raw bytes. The file is read
// once, at the start; writes are kept until flush() (at the end of the program, or when the
// store goes), which puts a whole new file in its place once for all of them.

#include <QString>

#include <map>

#include "settings/qt/ini_file.h"
#include "settings/settings_store.h"

class IniSettingsStore : public SettingsStore {
public:
  // The file named by TAVIX_USER_PROFILE, else $XDG_CONFIG_HOME/Tavix/Tavix.ini.
  IniSettingsStore();
  explicit IniSettingsStore(const QString& fileName);
  ~IniSettingsStore() override;
  IniSettingsStore(const IniSettingsStore&) = delete;
  IniSettingsStore& operator=(const IniSettingsStore&) = delete;

  static QString defaultFileName();
  QString fileName() const { return m_fileName; }

  std::optional<std::vector<uint8_t>> readData(std::string_view key) override;
  void writeData(std::string_view key, const void* data, size_t size) override;
  std::optional<std::string> readString(std::string_view key) override;
  void writeString(std::string_view key, std::string_view value) override;
  void flush() override;

private:
  // What the file holds now; false when it is there but cannot be read (or is no file).
  bool readFile(IniContents& contents) const;
  void write(std::string_view key, IniValue value);
  // The file is there and no one may write it: it is left as it is.
  bool readOnly() const;

  QString m_fileName;
  IniContents m_contents;                  // as read at the start, with this run's writes over it
  std::map<QString, IniValue> m_unwritten; // this run's writes that are not on the disk yet
};
