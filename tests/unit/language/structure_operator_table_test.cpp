// Every built-in structure operator, row by row: the structure list finds definitions and calls
// only through these rows, so one wrong flag or a row out of place silently loses them.

#include <gtest/gtest.h>

#include <string>

#include "language/language_tables.h"
#include "language/structure_operator_table.h"

namespace {

using namespace StructureFlag;

// The row's length is not listed here; the test computes it from text, so text must end in a NUL.
struct ExpectedRow {
  int language;
  const char* text;
  int flags;
};

// Rows are compared by position, so a new built-in row has to be added here at the same place.
// Upper and lower case spellings are separate rows: language 3 lists PROCEDURE and procedure, each
// with the same flags.
constexpr ExpectedRow BuiltInRows[] = {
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
constexpr int BuiltInRowCount = sizeof BuiltInRows / sizeof BuiltInRows[0];

TEST(StructureOperatorTable, EveryBuiltInRowInOrderThenTheEndMarker)
{
  // The table is a global, so it is put back to its built-in rows before anything is compared.
  resetLanguageTables();
  // A wrong row count ends the test here, before the loop indexes the table by it.
  ASSERT_EQ(StructureOperatorTable.usableRows(), BuiltInRowCount);
  EXPECT_EQ(StructureOperatorTable.count, BuiltInRowCount);
  for (int i = 0; i < BuiltInRowCount; ++i) {
    const StructureOperator& row = StructureOperatorTable.rows[static_cast<size_t>(i)];
    const ExpectedRow& want = BuiltInRows[i];
    EXPECT_EQ(row.language, want.language) << "row " << i << " " << want.text;
    EXPECT_EQ(row.length, static_cast<int>(std::char_traits<char>::length(want.text))) << "row " << i << " " << want.text;
    // A negative length is taken as 0, since the cast to size_t would turn it into a huge count.
    EXPECT_EQ(std::string(row.text, static_cast<size_t>(row.length > 0 ? row.length : 0)), want.text) << "row " << i;
    EXPECT_EQ(row.flags, want.flags) << "row " << i << " " << want.text;
  }
  // The marker is not counted: 18 rows fill indexes 0 to 17 and the -1 stands at index 18.
  EXPECT_EQ(StructureOperatorTable.rows[BuiltInRowCount].language, -1);
}

} // namespace
