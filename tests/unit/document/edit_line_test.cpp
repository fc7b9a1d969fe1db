#include <gtest/gtest.h>

#include "document/edit_line.h"

namespace {

TEST(EditLine, EditsTheCursorRecordWhileItIsInTheWindowElseTheTopRecord)
{
  // A window of 10 lines of 14 pixels (145 pixels: the part line below does not count).
  const struct {
    int32_t top, mark, expected;
  } cases[] = {
      {5, 7, 7},    // on screen
      {5, 5, 5},    // the top line
      {5, 14, 14},  // the last whole line
      {5, 15, 5},   // just below the window
      {5, 4, 5},    // above it
      {5, -1, 5},   // no cursor
  };
  for (const auto& c : cases) {
    ViewSlot slot{};
    slot.topRecord = c.top;
    slot.markRecord = c.mark;
    EXPECT_EQ(editLineRecord(slot, 145, 14), c.expected) << c.mark;
  }
}

} // namespace
