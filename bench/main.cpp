// Runs every benchmark; each prints one line beside its baseline.

void runOpenBenchmarks();
void runKeywordBenchmarks();

int main()
{
  runOpenBenchmarks();
  runKeywordBenchmarks();
  return 0;
}
