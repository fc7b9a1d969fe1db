// Runs every benchmark; each prints one line beside its baseline.

void runOpenBenchmarks();

int main()
{
  runOpenBenchmarks();
  return 0;
}
