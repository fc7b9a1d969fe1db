#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/recent_files.h"

namespace {

using Paths = std::vector<std::string>;

// Each case opens its files in order and then shows the list, newest first.
TEST(RecentFiles, TheLastTenOpenedEachOnceNewestFirst)
{
  Paths twelve;
  for (int i = 1; i <= 12; ++i)
    twelve.push_back("/f" + std::to_string(i));
  const struct {
    const char* what;
    Paths opened;
    Paths listed;
  } cases[] = {
      {"none", {}, {}},
      {"in order", {"/a", "/b", "/c"}, {"/c", "/b", "/a"}},
      {"opened again goes to the front", {"/a", "/b", "/c", "/a"}, {"/a", "/c", "/b"}},
      {"the newest again changes nothing", {"/a", "/b", "/b"}, {"/b", "/a"}},
      {"no empty name", {"/a", "", "/b"}, {"/b", "/a"}},
      {"names differ by their bytes", {"/x/A.c", "/x/a.c"}, {"/x/a.c", "/x/A.c"}},
      {"the oldest beyond ten go", twelve, {"/f12", "/f11", "/f10", "/f9", "/f8", "/f7", "/f6", "/f5", "/f4", "/f3"}},
      {"a double among twelve frees no place", [&] { Paths p = twelve; p.push_back("/f5"); return p; }(),
       {"/f5", "/f12", "/f11", "/f10", "/f9", "/f8", "/f7", "/f6", "/f4", "/f3"}},
  };
  for (const auto& c : cases) {
    RecentFiles list;
    for (const std::string& path : c.opened)
      list.opened(path);
    EXPECT_EQ(list.paths(), c.listed) << c.what;
    // What is stored comes back as it was.
    EXPECT_EQ(RecentFiles::fromBytes(list.toBytes()).paths(), c.listed) << c.what;
  }
}

// Names are bytes, kept whole; a damaged stored value gives what it still holds.
TEST(RecentFiles, TheStoredValue)
{
  RecentFiles list;
  list.opened("/src/a b.c");
  list.opened("/src/caf\xe9\n.pas");
  EXPECT_EQ(list.toBytes(), std::string("/src/caf\xe9\n.pas\0/src/a b.c\0", 26));

  const struct {
    std::string stored;
    Paths listed;
  } cases[] = {
      {"", {}},
      {std::string("/a\0/b", 5), {"/a", "/b"}},                          // no NUL after the last
      {std::string("/a\0\0\0/b\0", 8), {"/a", "/b"}},                    // empty names
      {std::string("/a\0/b\0/a\0", 9), {"/a", "/b"}},                    // a double keeps its newest place
      {std::string("/1\0/2\0/3\0/4\0/5\0/6\0/7\0/8\0/9\0/10\0/11\0", 35),
       {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"}},  // more than ten
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecentFiles::fromBytes(c.stored).paths(), c.listed) << c.stored;
}

} // namespace
