// Expand views and include windows as the document side opens them: titles, what the slot
// shares or owns, and files that must not be read.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "../opened_views_fixture.h"
#include "document/expand_view.h"
#include "document/include_view.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "settings/layout_state.h"

namespace {

namespace fs = std::filesystem;

// The second call passes a title that already holds an expand phrase: it is cut at that phrase
// before the new one is added, so opening a view from an expand view does not pile up labels.
TEST(ExpandViewTitle, TakesTheParentsTitleBeforeItsExpandPhrase)
{
  EXPECT_EQ(expandViewTitle("A.PAS", "X"), "A.PAS, Expand label : X");
  EXPECT_EQ(expandViewTitle("A.PAS, Expand label : X", "Y"), "A.PAS, Expand label : Y");
  // Commas of the file's own name stay.
  EXPECT_EQ(expandViewTitle("a,b,c.c", "Z"), "a,b,c.c, Expand label : Z");
  // The directory has a comma too, so the cut has to be found by the phrase and not by the first
  // or last comma.
  EXPECT_EQ(expandViewTitle("/src/v1,2/a.c, Expand label : X", "Y"), "/src/v1,2/a.c, Expand label : Y");
  // Paths are never cut, however long.
  const std::string longPath = "/" + std::string(200, 'd') + "/x.c";
  EXPECT_EQ(expandViewTitle(longPath, "L"), longPath + ", Expand label : L");
}

class ExpandAndIncludeViews : public OpenedViewsTest {
protected:
  ExpandAndIncludeViews() : OpenedViewsTest("tavix-expand-") {}

  // Writes in binary so that CR LF reaches the disk unchanged. The stream is a temporary, closed
  // at the end of its statement, so the bytes are in the file before the path is returned.
  std::string file(const std::string& name, const std::string& text)
  {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
};

TEST_F(ExpandAndIncludeViews, AnExpandViewSharesItsParentsDocumentAndMovesTheCascadeOn)
{
  const auto parent = OpenFileView(file("a.c", "one\ntwo\nthree\n"), 5, host);
  ASSERT_TRUE(parent);
  // Nonzero values in the parent let the zeros checked below prove that the column and the
  // bookmarks start afresh in the expand view.
  ViewSlots[*parent].firstColumn = 4;
  ViewSlots[*parent].bookmarks[2] = 3;
  // Read after the parent is open, so the single step expected at the end is the expand view's
  // own.
  const int x = Layout.CascadeX;
  ASSERT_TRUE(openExpandView(1, *parent, 2, "two", host));
  const ViewSlot& expand = ViewSlots[1];
  // Equal pointers, not equal text: the expand view borrows the parent's buffer and has no copy.
  EXPECT_EQ(expand.buffer, ViewSlots[*parent].buffer);
  EXPECT_EQ(expand.fileSize, ViewSlots[*parent].fileSize);
  EXPECT_EQ(expand.recordCount, 3);
  EXPECT_EQ(expand.fileName(), ViewSlots[*parent].fileName());
  EXPECT_EQ(expand.topRecord, 2);
  EXPECT_EQ(expand.firstColumn, 0);
  EXPECT_EQ(expand.bookmarks[2], 0);
  EXPECT_EQ(expand.flags, ExpandView);
  EXPECT_EQ(expand.windowMenuId, 0);
  EXPECT_EQ(host.titles[expand.frame], (dir / "a.c").string() + ", Expand label : two");
  EXPECT_EQ(Layout.CascadeX, x + Layout.CascadeStep);
}

TEST_F(ExpandAndIncludeViews, IncludedFilesAreReadOnlyWhenRegular)
{
  EXPECT_FALSE(openIncludeForReading(dir.string()));
  EXPECT_FALSE(openIncludeForReading((dir / "missing.h").string()));
  // A named pipe with no writer would hold the search in open(): it is refused at once.
  const std::string pipe = (dir / "pipe.h").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The bound is wide on purpose: it tells a refusal from a wait without depending on the
  // machine's speed.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(openIncludeForReading(pipe));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  const std::string path = file("x.h", "int a;\r\nint b;\r\n");
  std::optional<IncludeFile> opened = openIncludeForReading(path);
  ASSERT_TRUE(opened);
  const std::optional<IncludeFile> same = identifyFile(path);
  ASSERT_TRUE(same);
  EXPECT_EQ(opened->inode, same->inode);
  ASSERT_TRUE(loadIncludeDocument(3, *opened, path, 5));
  // Taken while it is searched, though it has no window yet.
  EXPECT_TRUE(ViewSlots[3].inUse());
  // Loading into slot 3 leaves the lower slots alone, so slot 0 is still the first free one.
  EXPECT_EQ(firstFreeSlot(), 0);
  EXPECT_EQ(ViewSlots[3].recordCount, 2);
  EXPECT_EQ(ViewSlots[3].language, 5);
  EXPECT_EQ(ViewSlots[3].fileName(), path);
  // Discarding is the way back for a searched file that gets no window: the slot is free again and
  // its buffer pointer is cleared.
  discardIncludeDocument(3);
  EXPECT_FALSE(ViewSlots[3].inUse());
  EXPECT_EQ(ViewSlots[3].buffer, nullptr);

  opened = openIncludeForReading(path);
  ASSERT_TRUE(loadIncludeDocument(0, *opened, path, 5));
  ASSERT_TRUE(showIncludeView(0, 2, "x.h, Expand label : b", host));
  EXPECT_EQ(ViewSlots[0].topRecord, 2);
  EXPECT_EQ(host.titles[ViewSlots[0].frame], "x.h, Expand label : b");
  EXPECT_EQ(ViewSlots[0].windowMenuId, 0);
  // An include view has its own document, so it lacks the flag of a view that borrows one,
  // although its title carries an expand label.
  EXPECT_FALSE(ViewSlots[0].has(ExpandView));
}

} // namespace
