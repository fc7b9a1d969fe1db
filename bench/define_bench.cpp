// The definition search for a label defined only on the last record of a generated C file,
// beside the baseline of reading that file and splitting it at line ends with memchr, and beside
// the same split of the bytes in memory, where the search reads them.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "document/document_host.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "language/definition_search.h"
#include "language/isolated_label.h"
#include "settings/user_settings.h"

namespace {

// The search opens nothing here: no include is followed and the label is found in the file.
class NoWindows : public DocumentHost {
public:
  void errorBox(const std::string&, const std::string&) override {}
  void infoBox(const std::string&, const std::string&) override {}
  void warningBox(const std::string&, const std::string&) override {}
  int askModified(const std::string&) override { return PromptContinue; }
  bool createViewFrame(int) override { return false; }
  void setFrameTitle(WindowHandle, const std::string&) override {}
  std::string frameTitle(WindowHandle) override { return {}; }
  void placeFrame(WindowHandle, int, int, int, int) override {}
  void closeFrame(WindowHandle) override {}
  void destroyFrame(WindowHandle) override {}
  bool windowMenuHasItem(int) override { return false; }
  void appendWindowMenuItem(int, const std::string&) override {}
  void removeWindowMenuItem(int) override {}
};

constexpr char Label[] = "finish";

// The generated C file with its last record replaced by the label's definition.
std::string fileDefiningLast(int64_t lines)
{
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("tavix-bench-define-" + std::to_string(lines) + ".c")).string();
  if (std::filesystem::exists(path))
    return path;
  const FileBytes body = readFileBytes(generatedCFile(lines - 1));
  std::string last = "int finish(void)";
  last.resize(36, ' ');
  std::ofstream out(path, std::ios::binary);
  out.write(body.data.get(), static_cast<std::streamsize>(body.size));
  out << last << "\r\n";
  return path;
}

void benchDefine(int64_t lines, bool followIncludes)
{
  const std::string path = fileDefiningLast(lines);
  FileBytes file = readFileBytes(path);
  ViewSlot& slot = ViewSlots[0];
  loadBenchView(slot, file, 5);
  std::memcpy(IsolatedLabel.text, Label, sizeof Label - 1);
  IsolatedLabel.length = sizeof Label - 1;
  UserSettings.include = followIncludes ? 1 : 0;

  NoWindows host;
  int32_t found = -1;
  const auto tavix = [&] {
    findDefinition(0, found, host);
    return static_cast<int64_t>(found);
  };
  const double tavixMs = medianMs(tavix, 7);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 7);
  const double scanMs = medianMs([&] { return memchrScan(file); }, 7);
  if (found != slot.recordCount - 1)
    std::fprintf(stderr, "define-%lld: found record %d, not the last\n", static_cast<long long>(lines), found);
  printResult("define-" + std::to_string(lines) + (followIncludes ? "-include" : ""), tavixMs, baselineMs,
              scanFields(tavixMs, scanMs));

  unloadBenchView(slot);
  UserSettings.include = 0;
}

} // namespace

void runDefineBenchmarks()
{
  benchDefine(1000000, false);
  // The same search testing every record for an include statement on the way.
  benchDefine(1000000, true);
}
