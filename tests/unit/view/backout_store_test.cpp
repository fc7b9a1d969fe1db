// The backout store: its text, its buffer kept while it is large enough and grown in pages.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "view/backout_store.h"

namespace {

TEST(BackoutStoreTest, KeepsLinesWithTheirEndsAndReusesItsBuffer)
{
  releaseBackoutStore();
  EXPECT_EQ(BackoutStore.firstIndex, -1);
  const std::string_view two[] = {"ab", std::string_view("c\0d", 3)};
  ASSERT_TRUE(BackoutStore.fill(4, two, 2));
  EXPECT_EQ(BackoutStore.firstIndex, 4);
  EXPECT_EQ(BackoutStore.stored(), std::string_view("ab\r\nc\0d\r\n", 9));
  EXPECT_EQ(BackoutStore.text[9], '\0');
  EXPECT_EQ(BackoutStore.capacity, 4096);
  const char* buffer = BackoutStore.text;

  const std::string_view none[] = {""};
  ASSERT_TRUE(BackoutStore.fill(0, none, 0));  // an area that touched no record
  EXPECT_EQ(BackoutStore.stored(), "");
  EXPECT_EQ(BackoutStore.text, buffer);

  const std::string big(5000, 'x');
  const std::string_view large[] = {big};
  ASSERT_TRUE(BackoutStore.fill(1, large, 1));
  EXPECT_EQ(BackoutStore.capacity, 8192);
  EXPECT_EQ(BackoutStore.stored(), big + "\r\n");
  releaseBackoutStore();
  EXPECT_EQ(BackoutStore.text, nullptr);
  EXPECT_EQ(BackoutStore.capacity, 0);
}

TEST(BackoutStoreTest, LinesFetchedOneAtATimeAreKeptAlikeAndAMissingOneChangesNothing)
{
  releaseBackoutStore();
  const std::string lines[] = {"first", "", std::string("nul\0in", 6), std::string(300, 'y')};
  int fetched = 0;
  const auto lineAt = [&](int32_t i) -> std::optional<std::string_view> {
    ++fetched;
    return lines[i];
  };
  ASSERT_TRUE(BackoutStore.fill(7, 4, lineAt));
  EXPECT_EQ(fetched, 8);  // once to size the buffer, once to copy
  EXPECT_EQ(BackoutStore.firstIndex, 7);
  const std::string expected = "first\r\n\r\n" + lines[2] + "\r\n" + lines[3] + "\r\n";
  EXPECT_EQ(BackoutStore.stored(), expected);
  EXPECT_EQ(BackoutStore.text[expected.size()], '\0');

  // The third record cannot be had: the last deletion's text stays, whole.
  const std::string large(9000, 'z');
  const auto missing = [&](int32_t i) -> std::optional<std::string_view> {
    if (i == 2)
      return std::nullopt;
    return large;
  };
  EXPECT_FALSE(BackoutStore.fill(0, 3, missing));
  EXPECT_EQ(BackoutStore.firstIndex, 7);
  EXPECT_EQ(BackoutStore.stored(), expected);
  EXPECT_EQ(BackoutStore.capacity, 4096);
  releaseBackoutStore();
}

} // namespace
