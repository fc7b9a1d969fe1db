// The pairing rule: which record closes the block a double click opened, by language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/view_slot.h"
#include "language/language_tables.h"
#include "view/pair_collapse.h"
#include "../indexed_lines.h"

namespace {

// Owns the chain of record blocks that indexLines hangs on the slot and frees it when the case
// ends, so a Document must not be copied: two copies would free one chain twice. The buffer stands
// beside the slot so that both last equally long.
struct Document {
  std::string buffer;
  ViewSlot slot{};

  Document(const std::vector<std::string>& records, int language)
  {
    slot.language = language;
    // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
    // cannot stand in a constructor.
    EXPECT_TRUE(indexLines(records, buffer, slot));
  }
  ~Document() { RecordBlock::freeChain(slot.firstBlock); }
};

TEST(PairCollapse, TheCloserIsFoundByTheLanguagesRules)
{
  resetLanguageTables();
  struct Case {
    const char* what;
    int language;
    std::vector<std::string> records;
    int openerColumn;  // of record 0, counted from the record's start
    int closer;        // record index
    int firstColumn = 0;  // columns scrolled out of the window on the left
  } const cases[] = {
      {"opener and closer on one record", 3, {"BEGIN X := 1; END;", "END;"}, 1, 0},
      {"ENDING is not a closer", 3, {"BEGIN", "ENDING := 0;", "END", "END"}, 1, 2},
      {"nested blocks", 3, {"BEGIN", "  begin", "  end;", "END;", "END;"}, 1, 3},
      {"END in a Pascal comment", 3, {"BEGIN", "  X := 1; { END }", "END;"}, 1, 2},
      {"a closer joined by _", 3, {"BEGIN", "  MY_END := 1;", "END"}, 1, 2},
      {"the clicked BEGIN after a word", 3, {"X BEGIN", "END"}, 3, 1},
      {"DO ... END", 4, {"DO I = 1 TO 5;", "  X = I;", "END;", "END;"}, 1, 2},
      {"Do is not an opener", 4, {"DO I = 1 TO 5;", "  Do J;", "END;", "END;"}, 1, 2},
      {"do counts where no DO stands", 4, {"DO;", "  do;", "END;", "END;"}, 1, 3},
      {"a DO elsewhere on the record hides do", 4, {"DO;", "  do; X = DOX;", "END;", "END;"}, 1, 2},
      {"BEGIN in PL/S", 4, {"BEGIN;", "  DO;", "  END;", "END;"}, 1, 3},
      {"braces in a string count", 5, {"if (x) {", "  s = \"{\";", "  }", "}", "}"}, 8, 3},
      {"braces after // do not", 5, {"if (x) {", "  y = 1; // }", "}", "}"}, 8, 2},
      {"braces inside a block comment do not", 5, {"{", "/* }", "   } */", "}"}, 1, 3},
      {"a lone brace", 5, {"{", "  x;", "}"}, 1, 2},
      {"a missing closer runs to the end", 5, {"{", "  x;"}, 1, 2},
      {"no pairs in FORTRAN", 6, {"DO 10 I = 1, 5", "END"}, 1, 2},
      // Scrolled sideways, the scan sees only what the window shows, from the clicked opener on.
      {"the scan starts after the opener shown", 3, {"      BEGIN END", "END"}, 7, 0, 6},
      {"a closer left of the window does not count", 3, {"      BEGIN", "END   X := 1;", "      END"}, 7, 2, 6},
      {"a comment left of the window does not hide a closer", 5, {"      {", "//    }", "}"}, 7, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document document(c.records, c.language);
    document.slot.firstColumn = c.firstColumn;
    EXPECT_EQ(closingRecordOf(document.slot, 0, c.openerColumn), c.closer);
  }
}

TEST(PairCollapse, PairDepthCountsWithinTheLimitAndARejectedWordHidesItsLaterOnes)
{
  struct Case {
    const char* text;
    // May lie past the text, as 8 does for the 7 characters of "END END". A limit of 3 admits the
    // first END only, which takes the depth from 2 to 1.
    int limit;
    // The depth on entry; openers add one and closers take one away. "DO DO END" entered with 1
    // goes 2, 3, 2.
    int depth;
    int start;
    int language;
    int expected;
  } const cases[] = {
      {"END END", 8, 2, 1, 3, 0},
      {"END END", 3, 2, 1, 3, 1},    // the second END lies past the limit
      {"ENDING END", 11, 1, 1, 3, 1},  // the rejected ENDING hides the END after it
      {"END_X", 6, 1, 1, 3, 1},
      {"XEND", 5, 1, 1, 3, 1},
      {"END;", 4, 1, 1, 3, 0},
      {"end", 4, 1, 1, 3, 0},
      {"End", 4, 1, 1, 3, 1},
      {"{ { } }", 8, 1, 2, 5, 0},    // the depth falls to 0 at the last brace
      {"} {", 4, 1, 1, 5, 0},        // counting stops once the depth is 0
      {"{}", 3, 1, 2, 5, 0},         // starts after the clicked brace
      {"DO DO END", 10, 1, 1, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    EXPECT_EQ(pairDepth(text.data(), static_cast<int>(text.size()), c.limit, c.depth, c.start, c.language), c.expected);
  }
}

} // namespace
