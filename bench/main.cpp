// Runs every benchmark; each prints one line beside its baseline.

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

int main()
{
  runOpenBenchmarks();
  runSaveBenchmarks();
  runKeywordBenchmarks();
  runPaintBenchmarks();
  runPageDownBenchmarks();
  runFoldedViewBenchmarks();
  runDefineBenchmarks();
  runLocateBenchmarks();
  runStructureBenchmarks();
  runTypingBenchmarks();
  return 0;
}
