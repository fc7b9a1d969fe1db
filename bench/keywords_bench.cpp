// Colouring decisions over a generated C file: the comment span of every record and every keyword
// search that painting makes for it, beside the baseline of reading and splitting the file.

#include <cstring>
#include <vector>

#include "bench/bench_support.h"
#include "language/comment_delimiters.h"
#include "language/file_type_list.h"
#include "language/keyword_table.h"
#include "language/language_tables.h"

namespace {

struct Record {
  const char* text;
  int length;
};

std::vector<Record> splitRecords(const FileBytes& file)
{
  std::vector<Record> records;
  const char* p = file.data.get();
  const char* end = p + file.size;
  while (p < end) {
    const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
    const char* stop = lf != nullptr ? static_cast<const char*>(lf) : end;
    int length = static_cast<int>(stop - p);
    if (length > 0 && p[length - 1] == '\r')
      --length;
    records.push_back({p, length});
    p = stop + 1;
  }
  return records;
}

// What painting decides for each record of a C view: its comment part, then every occurrence of
// every keyword of the language, left to right.
int64_t colourRecords(const std::vector<Record>& records)
{
  int64_t decisions = 0;
  bool openComment = false;
  const int rows = KeywordTable.usableRows();
  for (const Record& r : records) {
    int first = 0;
    int last = 0;
    commentSpan(r.text, r.length, LanguageC, first, last, openComment);
    decisions += first;
    for (int i = 0; i < rows; ++i) {
      const KeywordEntry& row = KeywordTable.rows[static_cast<size_t>(i)];
      if (row.language != LanguageC)
        continue;
      for (int column = findKeyword(row.text, row.length, r.text, r.length, 1); column != 0;
           column = findKeyword(row.text, row.length, r.text, r.length, column + row.length))
        ++decisions;
    }
  }
  return decisions;
}

void benchKeywords(int64_t lines)
{
  resetLanguageTables();
  const std::string path = generatedCFile(lines);
  const FileBytes file = readFileBytes(path);
  const std::vector<Record> records = splitRecords(file);
  const double tavixMs = medianMs([&] { return colourRecords(records); }, 5);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 5);
  printResult("keywords-" + std::to_string(lines), tavixMs, baselineMs,
              "keywords_found=" + std::to_string(colourRecords(records) ));
}

} // namespace

void runKeywordBenchmarks()
{
  benchKeywords(1000000);
}
