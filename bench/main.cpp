// Runs every benchmark; each prints one line beside its baseline.

void runOpenBenchmarks();
void runKeywordBenchmarks();
void runPaintBenchmarks();
void runPageDownBenchmarks();
void runFoldedViewBenchmarks();
void runDefineBenchmarks();

int main()
{
  runOpenBenchmarks();
  runKeywordBenchmarks();
  runPaintBenchmarks();
  runPageDownBenchmarks();
  runFoldedViewBenchmarks();
  runDefineBenchmarks();
  return 0;
}
