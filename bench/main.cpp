// Runs the benchmarks; each prints one line beside its baseline. With names on the command line
// (`tavix_bench open huge`) only those groups run; `tavix_bench --list` names them.

#include <cstdio>
#include <cstring>

void runOpenBenchmarks();
void runKeywordBenchmarks();
void runPaintBenchmarks();
void runPageDownBenchmarks();
void runFoldedViewBenchmarks();
void runDefineBenchmarks();
void runLocateBenchmarks();
void runStructureBenchmarks();
void runTypingBenchmarks();
void runSaveBenchmarks();
void runSettingsBenchmarks();
void runBinaryFileBenchmarks();
void runHugeFileBenchmarks();
void runEncodingBenchmarks();

namespace {

struct Group {
  const char* name;
  void (*run)();
};

// In the order a full run takes them; the 1 GB file comes last, as it takes longest.
constexpr Group Groups[] = {
    {"open", runOpenBenchmarks},
    {"save", runSaveBenchmarks},
    {"settings", runSettingsBenchmarks},
    {"keywords", runKeywordBenchmarks},
    {"paint", runPaintBenchmarks},
    {"pagedown", runPageDownBenchmarks},
    {"folded", runFoldedViewBenchmarks},
    {"define", runDefineBenchmarks},
    {"locate", runLocateBenchmarks},
    {"structure", runStructureBenchmarks},
    {"typing", runTypingBenchmarks},
    {"binary", runBinaryFileBenchmarks},
    {"encoding", runEncodingBenchmarks},
    {"huge", runHugeFileBenchmarks},
};

bool named(const char* name, int argc, char** argv)
{
  if (argc < 2)
    return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0)
      return true;
  return false;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const Group& group : Groups)
      std::printf("%s\n", group.name);
    return 0;
  }
  int known = 0;
  for (int i = 1; i < argc; ++i)
    for (const Group& group : Groups)
      known += std::strcmp(argv[i], group.name) == 0 ? 1 : 0;
  if (known != argc - 1) {
    std::fprintf(stderr, "tavix_bench: unknown group; tavix_bench --list names them\n");
    return 2;
  }
  for (const Group& group : Groups)
    if (named(group.name, argc, argv))
      group.run();
  return 0;
}
