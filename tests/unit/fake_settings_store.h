/*
 * Raw bytes and text sit in separate maps, so one key can hold a value of each kind, while both
 * kinds log to the same two lists. Tests seed and inspect bytes with put and get, which leave
 * those lists untouched.
 */
#pragma once
// A user profile in memory that remembers the order of reads and writes.

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "settings/settings_store.h"

class FakeSettingsStore : public SettingsStore {
public:
  std::map<std::string, std::vector<uint8_t>> data;
  std::map<std::string, std::string> strings;
  std::vector<std::string> reads, writes;

  template <typename T>
  void put(const std::string& key, const T& value)
  {
    std::vector<uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    data[key] = bytes;
  }
  template <typename T>
  T get(const std::string& key) const
  {
    T value{};
    // A key that was not stored throws std::out_of_range here; the entry must hold at least
    // sizeof(T) bytes for the copy below.
    const auto& bytes = data.at(key);
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
  }

  std::optional<std::vector<uint8_t>> readData(std::string_view key) override
  {
    // Logged before the lookup, so asking for an absent key still counts as a read.
    reads.emplace_back(key);
    auto it = data.find(std::string(key));
    if (it == data.end())
      return std::nullopt;
    return it->second;
  }
  void writeData(std::string_view key, const void* bytes, size_t size) override
  {
    writes.emplace_back(key);
    const auto* p = static_cast<const uint8_t*>(bytes);
    // Replaces the whole entry; a size of 0 leaves an empty vector, which readData returns instead
    // of nullopt.
    data[std::string(key)] = std::vector<uint8_t>(p, p + size);
  }
  std::optional<std::string> readString(std::string_view key) override
  {
    reads.emplace_back(key);
    auto it = strings.find(std::string(key));
    if (it == strings.end())
      return std::nullopt;
    return it->second;
  }
  void writeString(std::string_view key, std::string_view value) override
  {
    writes.emplace_back(key);
    strings[std::string(key)] = std::string(value);
  }
};
