#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/allocate_history.h"

namespace {

using Names = std::vector<std::string>;

TEST(AllocateHistory, StartsWithThreeBlanksAndKeepsTheLastThreeNames)
{
  resetAllocateHistory();
  EXPECT_EQ(AllocateHistory.sorted(), (Names{" ", " ", " "}));
  AllocateHistory.store("one.c");
  EXPECT_EQ(AllocateHistory.sorted(), (Names{" ", " ", "one.c"}));
  AllocateHistory.store("two.c");
  AllocateHistory.store("three.c");
  AllocateHistory.store("four.c");
  // The first name was the oldest and is the one overwritten.
  EXPECT_EQ(AllocateHistory.sorted(), (Names{"four.c", "three.c", "two.c"}));
  EXPECT_EQ(AllocateHistory.names[0], "four.c");
  EXPECT_EQ(AllocateHistory.index, 1);
  // A name typed again takes a slot again, and a long name is kept whole.
  const std::string longName(80, 'x');
  AllocateHistory.store("four.c");
  AllocateHistory.store(longName);
  EXPECT_EQ(AllocateHistory.sorted(), (Names{"four.c", "four.c", longName}));
}

} // namespace
