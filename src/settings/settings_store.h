#pragma once
// Where the user profile keeps its keys: an INI file in the program, a map in tests.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SettingsStore {
public:
  virtual ~SettingsStore() = default;
  // The raw bytes stored under the key, or nothing when the key is absent.
  virtual std::optional<std::vector<uint8_t>> readData(std::string_view key) = 0;
  virtual void writeData(std::string_view key, const void* data, size_t size) = 0;
  virtual std::optional<std::string> readString(std::string_view key) = 0;
  virtual void writeString(std::string_view key, std::string_view value) = 0;
  // Puts what was written where the next run reads it; a store that writes at once has nothing
  // to do. Failures are not told.
  virtual void flush() {}
};
