#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tools/allocate_listing.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

class AllocateListingTest : public ::testing::Test {
protected:
  fs::path dir;

  void SetUp() override
  {
    // The process id keeps test programs running side by side out of each other's directory. SetUp
    // still removes it first, since a run that ended early leaves its files behind.
    dir = fs::temp_directory_path() / ("tavix-allocate-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  void touch(const std::string& name) { std::ofstream(dir / name) << "x"; }

  static void readAll(AllocateListing& listing)
  {
    while (!listing.readSome(1000)) {
    }
  }
};

TEST_F(AllocateListingTest, FilesAndDirectoriesAreListedApartWithoutHiddenOnes)
{
  for (const char* name : {"prog.c", "LIB.OLD.C", "Zeta.asm", "alpha.pas", ".hidden", "b"})
    touch(name);
  for (const char* name : {"src", "Docs", ".git"})
    fs::create_directory(dir / name);
  // Links are listed by what they lead to: linked_dir comes out as a directory and linked.c as a
  // file. The broken link and the pipe come out in neither list.
  fs::create_symlink(dir / "src", dir / "linked_dir");
  fs::create_symlink(dir / "prog.c", dir / "linked.c");
  fs::create_symlink(dir / "nowhere", dir / "broken");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);

  AllocateListing listing(dir.string());
  readAll(listing);
  EXPECT_TRUE(listing.finished());
  EXPECT_EQ(listing.files(), (Names{"alpha.pas", "b", "LIB.OLD.C", "linked.c", "prog.c", "Zeta.asm"}));
  EXPECT_EQ(listing.directories(), (Names{".", "..", "Docs", "linked_dir", "src"}));
}

TEST_F(AllocateListingTest, ADirectoryIsReadInSlicesUntilItsEnd)
{
  for (int i = 0; i < 25; ++i)
    touch("f" + std::to_string(100 + i));
  AllocateListing listing(dir.string());
  int slices = 1;
  // The call that returns true does not run the body, so the count starts at 1. Six full slices
  // take 24 of the 27 entries and the seventh takes the last three.
  while (!listing.readSome(4))
    ++slices;
  // 25 files and "." and ".." in slices of four, and one more call that meets the end.
  EXPECT_EQ(slices, 7);
  ASSERT_EQ(listing.files().size(), 25u);
  EXPECT_EQ(listing.files().front(), "f100");
  EXPECT_EQ(listing.files().back(), "f124");
}

// A folder that cannot be read lists only the way up, and says so; a folder that can be read
// is never said to be unreadable. (A folder the user may pass but not read is tried through the
// dialog, where the test can take another user's rights.)
TEST_F(AllocateListingTest, ADirectoryThatCannotBeReadListsOnlyTheWayUp)
{
  AllocateListing listing((dir / "missing").string());
  EXPECT_TRUE(listing.finished());
  EXPECT_TRUE(listing.unreadable());
  EXPECT_TRUE(listing.readSome(10));
  EXPECT_TRUE(listing.files().empty());
  EXPECT_EQ(listing.directories(), Names{".."});

  AllocateListing readable(dir.string());
  EXPECT_FALSE(readable.unreadable());
}

TEST(AllocateListingOrder, LettersSortWithoutRegardToCaseThenByBytes)
{
  Names names{"b.c", "A.C", "a.c", "B", "_x", "ab", "a", "Ab"};
  // Letters compare as capitals: "_" comes after "B" but before "b" in ASCII, and "_x" is expected
  // last. Names equal but for case fall back to bytes, so "A.C" precedes "a.c".
  std::sort(names.begin(), names.end(), AllocateListing::listedBefore);
  EXPECT_EQ(names, (Names{"a", "A.C", "a.c", "Ab", "ab", "B", "b.c", "_x"}));
}

} // namespace
