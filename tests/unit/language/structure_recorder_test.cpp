// The structure each language's rules record: definitions, labels and calls, what is shown, the
// entries' chains of occurrences and record numbers past 16 bits.

#include "structure_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// One row of the language table: source records, a language number and two expected readings of
// the recorded list. Both readings are needed because a name can be recorded without giving an
// item: "LOOP     BCT   R1,LOOP" leaves the entry "LOOP: 1L" and shows nothing.
struct Case {
  const char* what;
  // As the rows use it: 1 is S/370, 2 x86, 3 Pascal, 4 PL/S, 5 C and 6 FORTRAN; 7 is a profile
  // language, for which nothing is recorded.
  int language;
  Lines lines;
  Lines shown;    // the dialog's items as printed
  // Being in the structure ('*') does not by itself give an item: "POPPED*: 3" is starred, but its
  // occurrence is neither D, C nor L, so no item is expected for it.
  Lines entries;  // every name recorded, as StructureTest::entries gives it
};

} // namespace

TEST_F(StructureTest, EachLanguageRecordsItsDefinitionsLabelsAndCalls)
{
  // Several rows differ in one detail that changes the flag. "main(argc, argv)" is a definition
  // (1D) when "{" follows on the next record, but a call (1C) when "int argc;" does. "SETUP:
  // PROC;" gives a label (1L), while Y in "X = Y; Y: PROC;" gives a definition (1D).
  const Case cases[] = {
      {"x86 procedure and call", 2, {"MAIN     PROC  NEAR", "         CALL  SUB1"},
       {"00001 MAIN", "00002   - SUB1"}, {"MAIN*: 1L", "SUB1*: 2C"}},
      {"x86 comment and keyword names", 2, {"; CALL X", "         CALL  ENTER"}, {}, {}},
      {"x86 in lower case", 2, {"main     proc  near", "         call  sub2"},
       {"00001 main", "00002   - sub2"}, {"main*: 1L", "sub2*: 2C"}},
      {"x86 laid out with tabs", 2, {"MAIN\tPROC\tNEAR", "\tCALL\tSUB1\t; go"},
       {"00001 MAIN", "00002   - SUB1"}, {"MAIN*: 1L", "SUB1*: 2C"}},
      {"S/370 second operand", 1, {"         BAL   R14,READ", "         BCTR  R1,0"},
       {"00001   - READ"}, {"READ*: 1C"}},
      {"S/370 label beside no operator", 1, {"LOOP     BCT   R1,LOOP", "* CALL NOTME"}, {}, {"LOOP: 1L"}},
      {"S/370 stack entries", 1,
       {"ENTRY1   DFHSTACK E,PARM", "         DFHSTACK C,SUBR", "         DFHSTACK P,POPPED", "         BAL   R14"},
       {"00001 ENTRY1", "00002   - SUBR"}, {"ENTRY1*: 1L", "SUBR*: 2C", "POPPED*: 3"}},
      {"PL/S label and procedure", 4, {"SETUP: PROC;"}, {"00001 SETUP"}, {"SETUP*: 1L"}},
      {"PL/S label on the record before", 4, {"SETUP:", "   PROC;"}, {"00001 SETUP"}, {"SETUP*: 1L"}},
      {"PL/S name before a colon", 4, {"X = Y; Y: PROC;", "   CALL INIT;"},
       {"00001 Y", "00002   - INIT"}, {"Y*: 1D", "INIT*: 2C"}},
      {"PL/S procedure with nothing before", 4, {"   PROC;"}, {}, {}},
      {"Pascal definition and call", 3, {"PROCEDURE Draw(X: INTEGER);", "X := MAX(A, B);"},
       {"00001 Draw", "00002   - MAX"}, {"Draw*: 1D", "MAX*: 2C"}},
      {"Pascal keyword never recorded", 3, {"IF(A) THEN", "XIF(A);"}, {"00002   - XIF"}, {"XIF*: 2C"}},
      {"Pascal keywords in lower case", 3, {"if (a) then", "while (b) do", "until (c);", "x := (a) and (b);"}, {}, {}},
      {"Pascal in lower case", 3, {"procedure Draw(x: integer);", "Function Area(r: real): real;"},
       {"00001 Draw", "00002 Area"}, {"Draw*: 1D", "Area*: 2D"}},
      {"PL/S in lower case", 4, {"setup: proc;", "   call init;"}, {"00001 setup", "00002   - init"},
       {"setup*: 1L", "init*: 2C"}},
      {"C definition, call and macro", 5, {"static int count(void)", "x = count(3);", "#define MAX(a,b)"},
       {"00001 count", "00002   - count"}, {"count*: 1D 2C"}},
      {"C body on the next record", 5, {"main(argc, argv)", "{"}, {"00001 main"}, {"main*: 1D"}},
      {"C declarations on the next record", 5, {"main(argc, argv)", "int argc;"},
       {"00001   - main"}, {"main*: 1C"}},
      {"C body after a blank record and a parenthesis on the next", 5,
       {"run(int a,", "    char b)", "", "  {", "int f(x);"}, {"00001 run", "00005 f"}, {"run*: 1D", "f*: 5D"}},
      {"C known name assigned and in a comment", 5, {"int total(void);", "total = 5;", "x = 1; /* total(2) */"},
       {"00001 total"}, {"total*: 1D"}},
      {"C pointer function", 5, {"char **name(int n)"}, {"00001 name"}, {"name*: 1D"}},
      {"FORTRAN call shown, array not", 6, {"      CALL SOLVE(A)", "      X = ARR(I)", "C     CALL NOTME(1)"},
       {"00001   - SOLVE"}, {"SOLVE*: 1C", "ARR: 2C"}},
      {"FORTRAN subroutine", 6, {"      SUBROUTINE CALC(A)", "      Y = CALC(2)"},
       {"00001 CALC", "00002   - CALC"}, {"CALC*: 1D 2C"}},
      {"FORTRAN in lower case", 6, {"      subroutine calc(a)", "      call solve(a)"},
       {"00001 calc", "00002   - solve"}, {"calc*: 1D", "solve*: 2C"}},
      {"no structure in a profile language", 7, {"PROCEDURE X;"}, {}, {}},
  };
  for (const Case& c : cases) {
    // The same two expectations serve all rows, so a failure needs the row's name to be traced
    // back.
    SCOPED_TRACE(c.what);
    ViewSlot& slot = recorded(c.lines, c.language);
    EXPECT_EQ(shown(slot), c.shown);
    EXPECT_EQ(entries(slot), c.entries);
    // TearDown frees the list only once, after the whole test, so each row drops its own here and
    // the next starts from an empty list. The checks above are EXPECT, not ASSERT, so a failing
    // row still gets this far.
    DiscardStructureList(slot);
  }
}

TEST_F(StructureTest, TabsAreBlanksWithTheTabOptionOnOrOff)
{
  for (const int tab : {0, 1}) {
    SCOPED_TRACE(tab);
    // Set before the view is opened, so that opening and recording both run under the option being
    // tried.
    UserSettings.tab = tab;
    ViewSlot& slot = recorded({"MAIN\tPROC\tNEAR", "\tCALL\tSUB1", "X\tDB\t0"}, 2);
    // X is followed by DB, not PROC, so it is kept as a label but stays outside the structure,
    // hence no '*'.
    EXPECT_EQ(entries(slot), (Lines{"MAIN*: 1L", "SUB1*: 2C", "X: 3L"}));
    DiscardStructureList(slot);
  }
}

TEST_F(StructureTest, ACommentOpenFromAnEarlierRecordHidesItsCalls)
{
  // f on record 2 lies inside the comment that closes on record 3. h on record 4 is new and in
  // column 1, so it gets no entry. g is first met indented on record 5, which makes it known when
  // it stands in column 1 on record 6.
  ViewSlot& slot = recorded({"/* start", "  f(1);", "*/", "h(1);", "  g(2);", "g(3);"}, 5);
  // A new one-character name in column 1 is no call, but a known one counts there.
  EXPECT_EQ(entries(slot), Lines{"g*: 5C 6C"});
}

TEST_F(StructureTest, LaterOccurrencesFillContinuationEntriesOfEight)
{
  ViewSlot& slot = recorded(Lines(11, "         CALL  SUB1"), 2);
  const StructureBlock* block = slot.structureList;
  ASSERT_NE(block, nullptr);
  // Eleven calls of one name take three entries of the same block: 2 occurrences in the primary, 8
  // in the first continuation and the remaining 1 in the second.
  ASSERT_EQ(block->count, 3);
  const StructureEntry& primary = block->entries[0];
  EXPECT_EQ(primary.count, 2);
  EXPECT_FALSE(primary.isContinuation());
  ASSERT_EQ(primary.next, &block->entries[1]);
  EXPECT_TRUE(block->entries[1].isContinuation());
  EXPECT_EQ(block->entries[1].count, 8);
  ASSERT_EQ(block->entries[1].next, &block->entries[2]);
  EXPECT_EQ(block->entries[2].count, 1);
  EXPECT_EQ(block->entries[2].next, nullptr);
  EXPECT_EQ(block->entries[2].continuation[0].recordNumber, 11);
  const Lines items = shown(slot);
  // An ASSERT, because front() and back() below need a list that is not empty.
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items.front(), "00001   - SUB1");
  EXPECT_EQ(items.back(), "00011   - SUB1");
}

TEST_F(StructureTest, RecordNumbersPastSixteenBitsAreKeptWhole)
{
  Lines lines(70000, "         MVC   A,B");
  // Indexes count from 0 and records from 1, so this is record 32768, the first beyond a signed
  // 16-bit number. Index 65536 is record 65537, which would wrap to 1 in 16 bits, and record 70000
  // would wrap to 4464.
  lines[32767] = "         CALL  SUB1";
  lines[69999] = "         CALL  SUB1";
  lines[65536] = "LAST     PROC  NEAR";
  ViewSlot& slot = recorded(lines, 2);
  EXPECT_EQ(shown(slot), (Lines{"32768   - SUB1", "65537 LAST", "70000   - SUB1"}));
  // A thousand entries to a block: the 1001st name opens the second.
  DiscardStructureList(slot);
  // The names all differ, so each call makes a new primary entry. The last, N1000, gets record
  // number 100000 + 1000 = 101000, which is looked for in the second block.
  for (int i = 0; i < 1001; ++i) {
    const std::string name = "N" + std::to_string(i);
    ASSERT_NE(recordOccurrence(slot, 100000 + i, name.data(), static_cast<int>(name.size()), OccurrenceFlag::AsCall), nullptr);
  }
  ASSERT_NE(slot.structureList->next, nullptr);
  EXPECT_EQ(slot.structureList->count, 1000);
  EXPECT_EQ(slot.structureList->next->count, 1);
  EXPECT_EQ(slot.structureList->next->entries[0].primary.occurrences[0].recordNumber, 101000);
}

TEST_F(StructureTest, OccurrencesOfNamesMatchByLengthAndCharacters)
{
  // Opened without recording its structure, so the entries compared below come only from the
  // direct calls.
  ViewSlot& slot = open({"x"}, 2);
  const auto record = [&](const std::string& name, uint8_t flags) {
    return recordOccurrence(slot, 1, name.data(), static_cast<int>(name.size()), flags);
  };
  // Keywords of the language, with or without their trailing blank, and names that start with
  // no letter, '_' or '@' are never recorded.
  EXPECT_EQ(record("CALL", OccurrenceFlag::AsCall), nullptr);
  EXPECT_EQ(record("ENTER", OccurrenceFlag::AsCall), nullptr);
  EXPECT_EQ(record("1ABC", OccurrenceFlag::AsCall), nullptr);
  EXPECT_EQ(record("", OccurrenceFlag::AsCall), nullptr);
  StructureEntry* a = record("@A", OccurrenceFlag::AsCall);
  ASSERT_NE(a, nullptr);
  // A call flag alone enters the name without putting it in the structure; the definition recorded
  // next finds the same entry and puts it there.
  EXPECT_FALSE(a->inStructure());
  EXPECT_EQ(record("@A", OccurrenceFlag::AsDefinition), a);
  EXPECT_TRUE(a->inStructure());
  EXPECT_NE(record("@a", 0), a);
  EXPECT_NE(record("@AB", 0), a);
  // A name longer than 24 characters is kept cut, and its next occurrence is another entry; a
  // name of those 24 characters is the cut one's.
  const std::string longName(26, 'L');
  StructureEntry* first = record(longName, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->nameLength, 24);
  StructureEntry* second = record(longName, 0);
  // The 26 characters asked for do not match the 24 kept, so the second call gets its own entry.
  EXPECT_NE(second, first);
  EXPECT_EQ(record(longName.substr(0, 24), 0), first);
  // The two are the cut name's first occurrence and the one given by its 24 characters; the second
  // long name was counted in its own entry.
  EXPECT_EQ(first->count, 2);
}

TEST_F(StructureTest, AFunctionBodyIsTheBraceAfterTheClosingParenthesis)
{
  ViewSlot& slot = open({"f(a,", "  b)  ", "", "   {", "g(x) /* c */", "h(x)"}, 5);
  // The text is passed apart from the view and need not equal the record of that number; the view
  // supplies the records after it. Each text used here has its '(' at index 1, the last argument.
  const auto body = [&](int32_t recordNumber, const std::string& text) {
    return hasFunctionBody(slot, recordNumber, static_cast<int>(text.size()), text.data(), 1);
  };
  EXPECT_TRUE(body(1, "f(a,"));    // ')' on the next record, '{' after a blank one
  EXPECT_TRUE(body(2, "f(b)  "));  // the rest of the record blank
  EXPECT_FALSE(body(4, "f(a,"));   // the next record has no ')'
  EXPECT_FALSE(body(5, "g(x) /"));
  EXPECT_FALSE(body(6, "h(x)"));   // the end of the file first
  // Record 6 is the last, as in the check before, but here the brace is in the text itself and no
  // further record is needed.
  EXPECT_TRUE(body(6, "h(x) {"));
}
