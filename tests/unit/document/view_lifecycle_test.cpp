#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "../fake_document_host.h"
#include "../opened_views_fixture.h"
#include "../fake_settings_store.h"
#include "settings/layout_state.h"
#include "app/terminate_program.h"
#include "settings/user_settings.h"
#include "document/edit_line.h"
#include "document/expand_view.h"
#include "document/save_file.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "document/watched_record.h"
#include "document/disk_check.h"

namespace {

namespace fs = std::filesystem;

class ViewLifecycle : public OpenedViewsTest {
protected:
  ViewLifecycle() : OpenedViewsTest("tavix-views-") {}
  void resetMoreState() override { resetUserSettings(); }
};

TEST_F(ViewLifecycle, OpensAFileIntoTheFirstFreeSlot)
{
  const auto slot = OpenFileView(file("a.c", "one\r\ntwo\r\n"), 5, host);
  ASSERT_TRUE(slot);
  const ViewSlot& s = ViewSlots[*slot];
  EXPECT_EQ(s.recordCount, 2);
  EXPECT_EQ(s.language, 5);
  EXPECT_EQ(s.topRecord, 1);
  EXPECT_EQ(s.markRecord, -1);
  EXPECT_EQ(s.markColumn, 1);
  EXPECT_EQ(s.flags2 & InsertMode, InsertMode);
  EXPECT_EQ(host.titles[s.frame], (dir / "a.c").string());
  EXPECT_EQ(Layout.CascadeX, 35);
  EXPECT_EQ(Layout.CascadeY, 600 - 300 - 35);
  EXPECT_EQ(host.windowMenu[806], (dir / "a.c").string());
}

TEST_F(ViewLifecycle, BadFilesAreReportedAndEmptyFilesOpen)
{
  for (const std::string& bad : {(dir / "missing.c").string(), dir.string()}) {
    host.boxes.clear();
    EXPECT_FALSE(OpenFileView(bad, 0, host));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Tavix - can not allocate file !");
    EXPECT_EQ(host.boxes[0].title, bad);
  }
  EXPECT_FALSE(ViewSlots[0].inUse());
  const auto empty = OpenFileView(file("empty.pas", ""), 3, host);
  ASSERT_TRUE(empty);
  // One empty record to type into.
  ASSERT_EQ(ViewSlots[*empty].recordCount, 1);
  ASSERT_NE(ViewSlots[*empty].firstBlock, nullptr);
  EXPECT_EQ(ViewSlots[*empty].firstBlock->entries()[0].length(), 0);
  const auto binary = OpenFileView(file("bin", std::string("\x00\x01\xff\r\n\x1a", 6)), 0, host);
  ASSERT_TRUE(binary);
  EXPECT_EQ(ViewSlots[*binary].recordCount, 2);
}

// The kernel's own files say they are 0 bytes long and still give text: they are read to their end.
TEST_F(ViewLifecycle, AFileOfNoSizeThatHasTextOpensWhole)
{
  const std::string maps = "/proc/self/maps";
  struct stat info {};
  ASSERT_EQ(::stat(maps.c_str(), &info), 0);
  ASSERT_EQ(info.st_size, 0);
  const auto slot = OpenFileView(maps, 0, host);
  ASSERT_TRUE(slot);
  EXPECT_TRUE(host.boxes.empty());
  const ViewSlot& view = ViewSlots[*slot];
  EXPECT_GT(view.recordCount, 3);
  ASSERT_NE(view.firstBlock, nullptr);
  EXPECT_GT(view.firstBlock->entries()[0].length(), 10);
  EXPECT_NE(std::string(view.firstBlock->entries()[0].text(), 4).find_first_of("0123456789abcdef"), std::string::npos);
}

TEST_F(ViewLifecycle, AFileLargerThanTheMemoryIsRefusedBeforeItIsRead)
{
  // A sparse file of a terabyte costs no disk, and more than a test machine's memory: it is
  // refused with a message that says why, at once, where reading it would first allocate it.
  const std::string huge = file("huge.c", "");
  std::error_code error;
  fs::resize_file(huge, uintmax_t{1} << 40, error);
  if (error)
    GTEST_SKIP() << "no sparse file of a terabyte here: " << error.message();
  EXPECT_FALSE(OpenFileView(huge, 5, host));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].kind, "error");
  EXPECT_EQ(host.boxes[0].text, "The file is too large for the memory Tavix may use.");
  EXPECT_EQ(host.boxes[0].title, huge);
  for (const ViewSlot& slot : ViewSlots)
    EXPECT_FALSE(slot.inUse());
}

TEST_F(ViewLifecycle, OnlyRegularFilesOpenAndNothingWaits)
{
  const std::string fifo = (dir / "pipe.c").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& name : {fifo, dir.string(), std::string("/dev/null")}) {
    host.boxes.clear();
    // A blocking open of a pipe waits for a writer for ever: run the open aside, and should it
    // wait, play the writer so that the test ends and fails instead of hanging.
    std::promise<std::optional<int>> result;
    std::future<std::optional<int>> opened = result.get_future();
    std::thread opener([&] { result.set_value(OpenFileView(name, 5, host)); });
    const bool waited = opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
    if (waited) {
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      opener.join();
      if (writer >= 0)
        ::close(writer);
    } else {
      opener.join();
    }
    EXPECT_FALSE(waited) << name;
    EXPECT_FALSE(opened.get()) << name;
    ASSERT_EQ(host.boxes.size(), 1u) << name;
    EXPECT_EQ(host.boxes[0].kind, "error");
    EXPECT_EQ(host.boxes[0].text, "Tavix - can not allocate file !");
    EXPECT_EQ(host.boxes[0].title, name);
  }
  for (const ViewSlot& slot : ViewSlots)
    EXPECT_FALSE(slot.inUse());
}

TEST_F(ViewLifecycle, SeventeenthFileIsRefused)
{
  const std::string name = file("x.c", "x\n");
  for (int i = 0; i < 16; ++i)
    ASSERT_TRUE(OpenFileView(name, 5, host)) << i;
  host.boxes.clear();
  EXPECT_FALSE(OpenFileView(name, 5, host));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].kind, "info");
  EXPECT_EQ(host.boxes[0].text, "Too many children");
  EXPECT_EQ(host.boxes[0].title, "Tavix");
  // The refusal comes before the file is read: a file of a terabyte (sparse, so it costs no
  // disk) is refused as quickly, where reading it would first fail for want of memory.
  const std::string huge = file("huge.c", "");
  fs::resize_file(huge, uintmax_t{1} << 40);
  host.boxes.clear();
  EXPECT_FALSE(OpenFileView(huge, 5, host));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Too many children");
  // Cascading never leaves the client area.
  EXPECT_GE(Layout.CascadeY, 0);
  EXPECT_LE(Layout.CascadeX + Layout.ChildWidth, Layout.ClientWidth);
}

TEST_F(ViewLifecycle, WindowMenuListsSixAndRefillsFromTheUnlisted)
{
  std::vector<int> slots;
  for (int i = 0; i < 8; ++i)
    slots.push_back(*OpenFileView(file("f" + std::to_string(i) + ".c", "x\n"), 5, host));
  EXPECT_EQ(host.windowMenu.size(), 6u);
  EXPECT_EQ(ViewSlots[slots[6]].windowMenuId, 0);
  EXPECT_EQ(ViewSlots[slots[7]].windowMenuId, 0);
  // An expand view sharing slot 7's document is never listed in a freed place.
  std::free(ViewSlots[slots[6]].buffer);
  RecordBlock::freeChain(ViewSlots[slots[6]].firstBlock);
  ViewSlots[slots[6]].set(ExpandView, true);
  ViewSlots[slots[6]].buffer = ViewSlots[slots[7]].buffer;
  ViewSlots[slots[6]].firstBlock = ViewSlots[slots[7]].firstBlock;
  ReleaseView(slots[2], host);
  EXPECT_EQ(ViewSlots[slots[7]].windowMenuId, 808);
  EXPECT_EQ(host.windowMenu[808], host.titles[ViewSlots[slots[7]].frame]);
  EXPECT_EQ(ViewSlots[slots[6]].windowMenuId, 0);
  // Closing the view closes the expand view opened from it.
  ReleaseView(slots[7], host);
  EXPECT_FALSE(ViewSlots[slots[6]].inUse());
  EXPECT_FALSE(ViewSlots[slots[7]].inUse());
}

TEST_F(ViewLifecycle, TheSlotKeepsTheNameBytesThatTheTitleCannotHold)
{
  // Six views fill the Window menu, so the seventh is listed only when one of them closes.
  std::vector<int> slots;
  for (int i = 0; i < 6; ++i)
    slots.push_back(*OpenFileView(file("f" + std::to_string(i) + ".c", "x\n"), 5, host));
  const std::string name = file("caf\xE9 with a name longer than thirty-two bytes.c", "x\n");
  const auto cafe = OpenFileView(name, 5, host);
  ASSERT_TRUE(cafe);
  EXPECT_EQ(ViewSlots[*cafe].fileName(), name);
  EXPECT_NE(host.titles[ViewSlots[*cafe].frame], name);  // the title only displays it
  EXPECT_EQ(ViewSlots[*cafe].windowMenuId, 0);
  ReleaseView(slots[0], host);
  EXPECT_EQ(ViewSlots[*cafe].windowMenuId, 806);
  EXPECT_EQ(host.windowMenu[806], name);

  // Every "has been modified !" prompt names the file whole, byte for byte.
  ViewSlots[*cafe].set(Modified, true);
  host.answers = {PromptCancel, PromptCancel};
  EXPECT_FALSE(ReleaseView(*cafe, host));
  FakeSettingsStore store;
  EXPECT_FALSE(TerminateProgram(host, store, true, false));
  EXPECT_EQ(host.prompts, (std::vector<std::string>{name, name}));
  EXPECT_EQ(ViewSlots[*cafe].fileName(), name);

  // A closed view gives its name back; the slot's next file brings its own.
  ViewSlots[*cafe].set(Modified, false);
  ReleaseView(*cafe, host);
  EXPECT_TRUE(ViewSlots[*cafe].fileName().empty());
  const std::string next = file("next.c", "y\n");
  EXPECT_EQ(ViewSlots[*OpenFileView(next, 5, host)].fileName(), next);
}

TEST_F(ViewLifecycle, ModifiedViewAsksAndCancelKeepsIt)
{
  const auto slot = OpenFileView(file("m.c", "x\n"), 5, host);
  ViewSlots[*slot].set(Modified, true);
  host.answers = {PromptCancel};
  EXPECT_FALSE(ReleaseView(*slot, host));
  EXPECT_TRUE(ViewSlots[*slot].inUse());
  EXPECT_TRUE(ViewSlots[*slot].has(Modified));
  EXPECT_EQ(host.prompts.size(), 1u);
  EXPECT_TRUE(ReleaseView(*slot, host));
  EXPECT_FALSE(ViewSlots[*slot].inUse());
  EXPECT_EQ(host.destroyed.size(), 1u);
}

TEST_F(ViewLifecycle, ShutdownCancelledOnTheSecondModifiedView)
{
  const auto first = OpenFileView(file("one.c", "1\n"), 5, host);
  const auto second = OpenFileView(file("two.c", "2\n"), 5, host);
  ViewSlots[*first].set(Modified, true);
  ViewSlots[*second].set(Modified, true);
  host.answers = {PromptContinue, PromptCancel};
  FakeSettingsStore store;
  EXPECT_FALSE(TerminateProgram(host, store, true, false));
  EXPECT_EQ(host.prompts.size(), 2u);
  EXPECT_FALSE(ViewSlots[*first].inUse());
  EXPECT_TRUE(ViewSlots[*second].inUse());
  EXPECT_TRUE(ViewSlots[*second].has(Modified));
  EXPECT_TRUE(store.writes.empty());
  // After the loop the remaining view is asked about once more.
  host.answers = {PromptCancel};
  EXPECT_FALSE(confirmModifiedAfterLoop(host));
  EXPECT_TRUE(TerminateProgram(host, store, true, false));
  EXPECT_FALSE(ViewSlots[*second].inUse());
  EXPECT_FALSE(store.writes.empty());
  EXPECT_TRUE(confirmModifiedAfterLoop(host));
}

// The end of the program asks once per document, though an expand view of it, edited alone,
// stands in a slot before its parent's; the answer holds for both views.
TEST_F(ViewLifecycle, TheEndAsksOncePerDocumentWhateverViewWasEdited)
{
  for (const int answer : {PromptCancel, PromptContinue}) {
    SCOPED_TRACE(answer);
    const auto first = OpenFileView(file("first.c", "1\n"), 5, host);
    const std::string name = file("doc.c", "int x;\nx = 1;\n");
    const auto parent = OpenFileView(name, 5, host);
    ASSERT_TRUE(first && parent);
    ReleaseView(*first, host);
    ASSERT_TRUE(openExpandView(*first, *parent, 1, "x", host));
    const int expand = *first;
    ASSERT_TRUE(modifyEditedRecord(ViewSlots[expand], 2, 1, "x = 2;", 6));
    EXPECT_TRUE(ViewSlots[*parent].has(Modified));

    host.prompts.clear();
    host.answers = {answer};
    FakeSettingsStore store;
    EXPECT_EQ(TerminateProgram(host, store, true, false), answer == PromptContinue);
    EXPECT_EQ(host.prompts, std::vector<std::string>{name});
    EXPECT_EQ(ViewSlots[*parent].inUse(), answer == PromptCancel);
    EXPECT_EQ(ViewSlots[expand].inUse(), answer == PromptCancel);
    if (answer == PromptCancel) {
      EXPECT_TRUE(ViewSlots[*parent].has(Modified) && ViewSlots[expand].has(Modified));
      host.answers = {PromptContinue};
      EXPECT_TRUE(confirmModifiedAfterLoop(host));
      EXPECT_EQ(host.prompts.size(), 2u);
      EXPECT_FALSE(ViewSlots[*parent].has(Modified) || ViewSlots[expand].has(Modified));
      ReleaseView(*parent, host);
    }
  }
}

// Closing the last view of a modified document: SAVE writes the file first and closes; a save that
// fails keeps the view and its changes; CANCEL keeps them; CONTINUE gives them up.
TEST_F(ViewLifecycle, ClosingAModifiedDocumentSavesWhenAskedTo)
{
  struct Case {
    const char* what;
    int answer;
    bool saveFails;
    bool closed;
    const char* file;
  } cases[] = {
      {"save", PromptSave, false, true, "int x;\nx = 2;\n"},
      {"save that fails", PromptSave, true, false, "int x;\nx = 1;\n"},
      {"cancel", PromptCancel, false, false, "int x;\nx = 1;\n"},
      {"continue", PromptContinue, false, true, "int x;\nx = 1;\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = file("doc.c", "int x;\nx = 1;\n");
    const auto parent = OpenFileView(name, 5, host);
    const auto expand = firstFreeSlot();
    ASSERT_TRUE(parent && expand);
    ASSERT_TRUE(openExpandView(*expand, *parent, 1, "x", host));
    ASSERT_TRUE(modifyEditedRecord(ViewSlots[*expand], 2, 1, "x = 2;", 6));
    host.prompts.clear();
    host.boxes.clear();
    host.answers = {c.answer};
    if (c.saveFails)
      setSaveStepHook([](SaveStep, void*) { return false; }, nullptr);
    EXPECT_EQ(ReleaseView(*parent, host), c.closed);
    setSaveStepHook(nullptr, nullptr);
    EXPECT_EQ(host.prompts, std::vector<std::string>{name});
    EXPECT_EQ(host.boxes.size(), c.saveFails ? 1u : 0u);
    EXPECT_EQ(ViewSlots[*parent].inUse(), !c.closed);
    EXPECT_EQ(ViewSlots[*expand].inUse(), !c.closed);
    if (!c.closed)
      EXPECT_TRUE(ViewSlots[*parent].has(Modified) && ViewSlots[*expand].has(Modified));
    std::ifstream in(name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.file);
    if (!c.closed) {
      host.answers = {PromptContinue};
      EXPECT_TRUE(ReleaseView(*parent, host));
    }
  }
}

// A file opened by a name relative to the folder of the time is saved where it was opened from,
// after the current folder has moved on (as Allocate moves it): never into the new folder.
TEST_F(ViewLifecycle, SaveAtThePromptWritesTheFileItWasOpenedFrom)
{
  file("doc.c", "int x;\nx = 1;\n");
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const auto view = OpenFileView("doc.c", 5, host);
  const fs::path elsewhere = dir / "elsewhere";
  fs::create_directories(elsewhere);
  fs::current_path(elsewhere);
  ASSERT_TRUE(view);
  ASSERT_TRUE(modifyEditedRecord(ViewSlots[*view], 2, 1, "x = 2;", 6));
  host.answers = {PromptSave};
  const bool closed = ReleaseView(*view, host);
  fs::current_path(before);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(fs::exists(elsewhere / "doc.c"));
  std::ifstream in(dir / "doc.c", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "int x;\nx = 2;\n");
}

// A file read again after another program changed it: a record an open Edit Line acts on went
// with the old records, and Modify is then refused instead of writing over a new record.
TEST_F(ViewLifecycle, ARecordBeingEditedGoesWithTheRecordsAReloadReplaces)
{
  const std::string name = file("doc.c", "int x;\nx = 1;\n");
  const auto view = OpenFileView(name, 5, host);
  ASSERT_TRUE(view);
  const WatchedRecord edited(ViewSlots[*view], 1);
  file("doc.c", "int y;\ny = 3;\nz;\n");
  ASSERT_TRUE(reloadDocument(*view));
  EXPECT_EQ(ViewSlots[*view].recordCount, 3);
  EXPECT_FALSE(edited.index());
}

} // namespace
