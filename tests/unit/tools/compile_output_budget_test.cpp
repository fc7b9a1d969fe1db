/*
 * Checks the limit on how much compile output is kept, by bytes and by lines. Each case feeds its
 * pieces in order to one budget, which answers how many bytes of each piece to keep, and then
 * reads the note on the cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/compile_output_budget.h"

namespace {

// Output in pieces as a run reads them: how much of each is kept, and the note it ends with.
TEST(CompileOutputBudget, KeepsUpToTheLimitsAndSaysWhereItCut)
{
  constexpr size_t Bytes = CompileOutputBudget::MostBytes;
  constexpr size_t Lines = CompileOutputBudget::MostLines;
  // Bare line ends use up the line limit while staying far below the byte limit, so only the line
  // limit can cut.
  const std::string lines(Lines, '\n');
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<size_t> kept;
    std::string note;
  } cases[] = {
      {"within both limits", {"a\nb", "c\n"}, {3, 2}, ""},
      {"exactly the bytes", {std::string(Bytes - 1, 'x'), "y"}, {Bytes - 1, 1}, ""},
      {"one byte past them", {std::string(Bytes, 'x'), "y", "z"}, {Bytes, 0, 0}, "(output cut at 256 kB)"},
      {"a piece across the byte limit", {"ab", std::string(Bytes, 'x')}, {2, Bytes - 2}, "(output cut at 256 kB)"},
      {"exactly the lines", {lines}, {Lines}, ""},
      {"lines past them, in one piece", {lines + "more\n"}, {Lines}, "(output cut at 10000 lines)"},
      {"lines past them, in the next piece", {lines, "more\n"}, {Lines, 0}, "(output cut at 10000 lines)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One budget serves all pieces of a case because it counts across calls: after "ab" only Bytes
    // - 2 are left for the next piece.
    CompileOutputBudget budget;
    std::vector<size_t> kept;
    for (const std::string& piece : c.pieces)
      kept.push_back(budget.keep(piece.data(), piece.size()));
    EXPECT_EQ(kept, c.kept);
    // Reaching a limit exactly is no cut; only a dropped byte makes one.
    EXPECT_EQ(budget.cut(), !c.note.empty());
    EXPECT_EQ(budget.note(), c.note);
  }
}

} // namespace
