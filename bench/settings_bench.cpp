// The settings of a run with a 100 MB settings file (a million keys of other programs' beside
// ours): reading the file and looking up every setting at the start, then writing the exit keys,
// which reads the file once more and replaces it once. Printed beside the baseline of reading the file and splitting
// it at line ends with memchr; the exit may cost a few baselines, never one whole rewrite per key.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "settings/qt/ini_settings_store.h"
#include "settings/user_settings.h"

namespace {

std::string generatedSettingsFile(int64_t keys)
{
  const std::string path = (std::filesystem::temp_directory_path() / "tavix-bench-settings.ini").string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "[General]\n";
  char line[160];
  for (int64_t i = 0; i < keys; ++i) {
    const int length = std::snprintf(line, sizeof line, "Caf\xc3\xa9%08lld=@ByteArray(\\x%02x%s)\n",
                                     static_cast<long long>(i), static_cast<int>(i & 0xFF),
                                     "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuv");
    out.write(line, length);
  }
  out << "\n[Other]\nk%E9=1\n";
  return path;
}

void benchExitWrite(int64_t keys)
{
  const std::string path = generatedSettingsFile(keys);
  const QString name = QString::fromStdString(path);
  int32_t run = 0;
  const double tavixMs = medianMs(
      [&] {
        IniSettingsStore store(name);
        UserSettingsRecord settings;
        readStartSettings(store, settings);  // the start's look-ups
        settings.mainX = ++run;  // a change, so that every exit writes the file
        writeExitSettings(store, settings, true, true);
        return static_cast<int64_t>(store.readData("Main_x").has_value());
      },
      5);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 5);
  const auto size = std::filesystem::file_size(path);
  std::filesystem::remove(path);
  printResult("settings-exit-" + std::to_string(keys), tavixMs, baselineMs, "bytes=" + std::to_string(size));
}

} // namespace

void runSettingsBenchmarks()
{
  benchExitWrite(1000000);
}
