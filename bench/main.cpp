// Runs every benchmark; each prints one line beside its baseline.

void runOpenBenchmarks();
void runKeywordBenchmarks();
void runPaintBenchmarks();
void runPageDownBenchmarks();

int main()
{
  runOpenBenchmarks();
  runKeywordBenchmarks();
  runPaintBenchmarks();
  runPageDownBenchmarks();
  return 0;
}
