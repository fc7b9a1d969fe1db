/*
 * Builds, at compile time, the table of operator words that mark calls and definitions in each
 * language, and builds it again on demand. Readers walk the global table through usableRows, which
 * stops at the count or the end marker, so rows behind either one are not seen.
 */
#include "language/structure_operator_table.h"

namespace {

using namespace StructureFlag;

struct BuiltInOperator {
  int16_t language;
  const char* text;
  uint8_t flags;
};

constexpr BuiltInOperator BuiltInOperators[] = {
    {1, "CALL", Call | NameAfter},
    {1, "BAL", Call | NameAfter | SecondOperand},
    {1, "BAS", Call | NameAfter | SecondOperand},
    {1, "DFHSTACK", Call | NameAfter | SecondOperand},
    {2, "CALL", Call | NameAfter},
    {2, "PROC", Definition | NameBefore},
    {3, "PROCEDURE", Definition | NameAfter},
    {3, "FUNCTION", Definition | NameAfter},
    {3, "procedure", Definition | NameAfter},
    {3, "function", Definition | NameAfter},
    {4, "IPROC", Definition | NameBefore | NameColon},
    {4, "PROC", Definition | NameBefore | NameColon},
    {4, "CALL", Call | NameAfter},
    {4, "proc", Definition | NameBefore | NameColon},
    {4, "call", Call | NameAfter},
    {6, "SUBROUTINE", Definition | NameAfter},
    {6, "FUNCTION", Definition | NameAfter},
    {6, "CALL", Call | NameAfter},
};
constexpr int BuiltInOperatorCount = sizeof BuiltInOperators / sizeof BuiltInOperators[0];
// The recorder's AssemblerOperatorRows is also 18, so a change in the number of rows has to be
// checked against it.
static_assert(BuiltInOperatorCount == 18);

constexpr StructureOperatorTableRecord makeBuiltInTable()
{
  StructureOperatorTableRecord table{};
  for (int i = 0; i < BuiltInOperatorCount; ++i) {
    StructureOperator& row = table.rows[static_cast<size_t>(i)];
    row.language = BuiltInOperators[i].language;
    row.flags = BuiltInOperators[i].flags;
    int16_t n = 0;
    // Stops at the size of the text and writes no terminator: `length` alone tells where the word
    // ends, 8 for "DFHSTACK".
    for (const char* p = BuiltInOperators[i].text; *p != '\0' && n < StructureOperatorTextSize; ++p)
      row.text[n++] = *p;
    row.length = n;
  }
  table.rows[BuiltInOperatorCount].language = -1;
  table.count = BuiltInOperatorCount;
  return table;
}

} // namespace

constinit StructureOperatorTableRecord StructureOperatorTable = makeBuiltInTable();

int StructureOperatorTableRecord::usableRows() const
{
  // A count outside 0 to 64 is clamped before a row is touched, so a count of 100 still reads
  // within the array.
  const int limit = count < 0 ? 0 : (count > StructureOperatorRows ? StructureOperatorRows : count);
  for (int i = 0; i < limit; ++i)
    if (rows[static_cast<size_t>(i)].language == -1)
      return i;
  return limit;
}

void resetStructureOperatorTable()
{
  StructureOperatorTable = makeBuiltInTable();
}
