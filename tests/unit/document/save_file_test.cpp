#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../fake_document_host.h"
#include "document/expand_view.h"
#include "document/include_view.h"
#include "document/record_classes.h"
#include "document/replace_record.h"
#include "document/save_file.h"
#include "document/view_lifecycle.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class SaveFileTest : public testing::Test {
protected:
  fs::path dir;
  FakeDocumentHost host;

  void SetUp() override
  {
    // The process id keeps test processes running side by side apart; the removal that follows
    // clears what an earlier process with the same id may have left.
    dir = fs::temp_directory_path() / ("tavix-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    resetViewSlots();
    resetLayout();
    resetUserSettings();
    startLayout(800, 600);
  }
  void TearDown() override
  {
    // The hook goes first, so that nothing below runs under a test's failing step. Modified is
    // then cleared before each release, so no view is let go with unsaved changes.
    setSaveStepHook(nullptr, nullptr);
    for (int i = 0; i < ViewSlotCount; ++i)
      if (ViewSlots[i].inUse()) {
        ViewSlots[i].set(Modified, false);
        ReleaseView(i, host);
      }
    releaseRecordClasses();
    fs::remove_all(dir);
  }
  fs::path file(const std::string& name, const std::string& bytes)
  {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Opens `bytes` as a file and makes its view the active one.
  ViewSlot& open(const std::string& bytes, const std::string& name = "in.txt")
  {
    const auto index = OpenFileView(file(name, bytes).string(), 0, host);
    EXPECT_TRUE(index.has_value());
    ViewSlot& slot = ViewSlots[*index];
    // saveActiveView is not told which view to save but takes the active one, so without this line
    // it would miss the view just opened.
    Layout.ActiveView = slot.client;
    return slot;
  }
  std::string saved(const ViewSlot& slot, bool tabs = false)
  {
    const fs::path out = dir / "out.txt";
    // Writes to a second file beside the opened one, so the view's own file stays as it was.
    const SaveOutcome outcome = writeRecords(slot, out.string(), tabs);
    EXPECT_EQ(outcome.result, SaveResult::Saved) << outcome.rc;
    return readBytes(out);
  }
  void replace(ViewSlot& slot, int index, int lines, const std::string& text)
  {
    // ASSERT needs a void function and, when it fails, leaves only this helper; the calling test
    // goes on.
    ASSERT_TRUE(ReplaceRecord(lines, *LocateRecord(slot, index), text.data(), static_cast<int64_t>(text.size()), slot));
  }
};

TEST_F(SaveFileTest, UnchangedFilesComeBackByteForByte)
{
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(TAVIX_TEST_DATA) / "save")) {
    if (entry.path().filename() == "README.md")
      continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string bytes = readBytes(entry.path());
    ViewSlot& slot = open(bytes, entry.path().filename().string());
    EXPECT_EQ(saved(slot), bytes);
    ++files;
  }
  // Without a least number the test would pass on an empty data folder, having compared nothing.
  EXPECT_GE(files, 9);
}

TEST_F(SaveFileTest, EditedRecordsAndTabs)
{
  const std::string many(100, '\t');
  const struct {
    const char* name;
    std::string file;
    bool tabs;
    int index, lines;  // lines 0: no edit
    std::string text;
    std::string expected;
  } cases[] = {
      {"Tab on: a TAB b", "a\tb\r\n", true, 0, 0, "", "a       b\r\n"},
      {"Tab off keeps the TAB", "a\tb\r\n", false, 0, 0, "", "a\tb\r\n"},
      {"a record of many tabs is written whole", many + "x\r\n", true, 0, 0, "", std::string(800, ' ') + "x\r\n"},
      {"an edited record takes the usual LF", "a\nb\nc\nd\r\n", false, 1, 1, "B", "a\nB\nc\nd\r\n"},
      {"a tie of line ends goes to CR LF", "a\nb\r\nc\r\nd\n", false, 0, 2, "A\r\nB", "A\r\nB\nb\r\nc\r\nd\n"},
      {"an edited record takes the usual CR", "a\rb\rc\r", false, 1, 2, "B\r\nb", "a\rB\rb\rc\r"},
      {"a view of no line ends edits in CR LF", "a", false, 0, 2, "x\r\ny", "x\r\ny"},
      {"an edited last line without an end stays without one", "a\nb", false, 1, 1, "B", "a\nB"},
      {"the only record edited keeps the file's line end", "a\n", false, 0, 1, "A", "A\n"},
      {"the line end most records had on loading wins", "a\nb\nc\r\n", false, 0, 3, "x\r\ny\r\nz", "x\ny\nz\nb\nc\r\n"},
      {"a long line is written back whole", std::string(300, 'q') + "\nz\n", false, 0, 0, "",
       std::string(300, 'q') + "\nz\n"},
      {"editing the first piece of a long line keeps it one line", std::string(300, 'q') + "\nz\n", false, 0, 1, "Q",
       "Q" + std::string(44, 'q') + "\nz\n"},
      {"editing past 256 bytes loses nothing", "a\nb\n", false, 0, 1, std::string(400, 'w'),
       std::string(400, 'w') + "\nb\n"},
      {"tabs go on across the pieces of a long line", "\t" + std::string(255, 'p') + "\tx\n", true, 0, 0, "",
       std::string(8, ' ') + std::string(255, 'p') + " x\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ViewSlot& slot = open(c.file);
    if (c.lines > 0)
      replace(slot, c.index, c.lines, c.text);
    EXPECT_EQ(saved(slot, c.tabs), c.expected);
    slot.set(Modified, false);
    ReleaseView(*slotOfClient(slot.client), host);
  }
}

TEST_F(SaveFileTest, DeletingTheRestOfALongLineEndsItsFirstPiece)
{
  ViewSlot& slot = open(std::string(300, 'q') + "\nz\n");
  // Take the second piece out of the index, as a delete of that record does.
  RecordBlock* block = slot.firstBlock;
  block->entries()[1].setText(nullptr);
  block->count = 2;
  CompactBlock(*block);
  slot.recordCount = 2;
  EXPECT_EQ(saved(slot), std::string(256, 'q') + "\nz\n");
}

TEST_F(SaveFileTest, SaveWritesTheActiveViewAndClearsModified)
{
  ViewSlot& slot = open("one\r\ntwo\r\n");
  replace(slot, 1, 1, "TWO");
  slot.set(Modified, true);
  ::chmod((dir / "in.txt").c_str(), 0640);
  // Root saves the file of another user: it stays theirs.
  const bool root = ::geteuid() == 0;
  if (root)
    ASSERT_EQ(::chown((dir / "in.txt").c_str(), 65534, 65534), 0);
  EXPECT_TRUE(saveActiveView((dir / "in.txt").string(), host));
  EXPECT_FALSE(slot.has(Modified));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(readBytes(dir / "in.txt"), "one\r\nTWO\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "in.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  // Nothing is left beside the file.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
    ++entries;
  EXPECT_EQ(entries, 1);
}

// Saving through a link writes the file it names and keeps the link, also when that file was
// deleted after the view was opened.
TEST_F(SaveFileTest, SavingThroughASymbolicLinkReplacesTheFileItNames)
{
  const struct {
    const char* name;
    std::string linkTo;      // what the link holds
    std::string linkedFile;  // the file it leads to, under dir
    bool deleted;            // that file is gone before the save
    const char* via;         // a link on the way, "" for none
  } cases[] = {
      {"a file that is there", (dir / "in.txt").string(), "in.txt", false, ""},
      {"a file deleted since, by an absolute link", (dir / "in.txt").string(), "in.txt", true, ""},
      {"a file deleted since, by a relative link", "sub/in.txt", "sub/in.txt", true, ""},
      {"a file deleted since, through two links", "hop.txt", "in.txt", true, "hop.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(dir / "sub");
    ViewSlot& slot = open("a\r\n");
    file("sub/in.txt", "a\r\n");
    replace(slot, 0, 1, "b");
    fs::create_symlink(c.linkTo, dir / "link.txt");
    if (*c.via != '\0')
      fs::create_symlink(dir / "in.txt", dir / c.via);
    if (c.deleted)
      fs::remove(dir / c.linkedFile);
    EXPECT_TRUE(saveActiveView((dir / "link.txt").string(), host));
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_EQ(fs::read_symlink(dir / "link.txt").string(), c.linkTo);
    EXPECT_EQ(readBytes(dir / c.linkedFile), "b\r\n");
    EXPECT_TRUE(host.boxes.empty());
    slot.set(Modified, false);
    ReleaseView(*slotOfClient(slot.client), host);
    fs::remove(dir / "link.txt");
    if (*c.via != '\0')
      fs::remove(dir / c.via);
  }
  // Links that go round in a circle lead to no file: refused, and the links stay.
  ViewSlot& slot = open("a\r\n");
  fs::create_symlink(dir / "loop2.txt", dir / "loop1.txt");
  fs::create_symlink(dir / "loop1.txt", dir / "loop2.txt");
  EXPECT_FALSE(saveActiveView((dir / "loop1.txt").string(), host));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Can not open File, rc=0040");
  EXPECT_TRUE(fs::is_symlink(dir / "loop1.txt"));
}

// An empty file opens as one empty record: saved unchanged it stays empty, and what is typed
// into it is saved.
TEST_F(SaveFileTest, AnEmptyFileIsSavedEmptyAndTakesEdits)
{
  ViewSlot& slot = open("", "empty.txt");
  ASSERT_EQ(slot.recordCount, 1);
  EXPECT_TRUE(saveActiveView((dir / "empty.txt").string(), host));
  EXPECT_TRUE(host.boxes.empty());
  EXPECT_EQ(fs::file_size(dir / "empty.txt"), 0u);
  replace(slot, 0, 1, "typed");
  EXPECT_TRUE(saveActiveView((dir / "empty.txt").string(), host));
  EXPECT_EQ(readBytes(dir / "empty.txt").substr(0, 5), "typed");
}

// While it lives, no file of this process grows past `bytes`: a write past it fails as on a full
// disk (EFBIG; the signal the kernel sends as well is ignored meanwhile).
class DiskFullAfter {
public:
  explicit DiskFullAfter(rlim_t bytes)
  {
    ::getrlimit(RLIMIT_FSIZE, &m_saved);
    // The signal is ignored before the limit is lowered, because by default SIGXFSZ ends the
    // process. The destructor undoes the two in the opposite order.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    // Starting from the saved values keeps the hard limit, so the soft one can be raised again
    // without special rights.
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFullAfter()
  {
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_signal);
  }
  DiskFullAfter(const DiskFullAfter&) = delete;
  DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
  rlimit m_saved{};
  void (*m_signal)(int) = SIG_DFL;
};

TEST_F(SaveFileTest, FailuresAreReportedAndChangeNothing)
{
  const fs::path old = file("old.txt", "old bytes\r\n");
  const fs::path gone = dir / "gone";
  fs::create_directories(gone);
  fs::remove(gone);
  const std::string large(200000, 'x');
  const struct {
    const char* name;
    std::string file;
    fs::path target;
    SaveStep failingStep;
    bool fails;
    mode_t oldMode;   // the old file's permissions meanwhile; 0 leaves them
    rlim_t diskRoom;  // how large a file may grow meanwhile; 0 without limit
    std::string text, title;
  } cases[] = {
      {"a directory that was removed", "x\r\n", gone / "new.txt", SaveStep::Opened, false, 0, 0,
       "Can not open File, rc=0002", "Open Error"},
      {"a write that fails", "x\r\n", old, SaveStep::ChunkWritten, true, 0, 0, "Can not write File, rc=0005",
       "Save Error"},
      {"a flush to the disk that fails", "x\r\n", old, SaveStep::Synced, true, 0, 0, "Can not write File, rc=0005",
       "Save Error"},
      // Its folder would let a new file take its place: the save must not.
      {"a read-only file", "x\r\n", old, SaveStep::Opened, false, 0444, 0, "Can not open File, rc=0013",
       "Open Error"},
      {"a disk that fills up", large, old, SaveStep::Opened, false, 0, 65536, "Can not write File, rc=0027",
       "Save Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.boxes.clear();
    ViewSlot& slot = open(c.file);
    slot.set(Modified, true);
    static SaveStep failing;
    failing = c.failingStep;
    if (c.fails)
      setSaveStepHook([](SaveStep step, void*) { return step != failing; }, nullptr);
    if (c.oldMode != 0)
      ::chmod(old.c_str(), c.oldMode);
    {
      std::optional<DiskFullAfter> full;
      if (c.diskRoom != 0)
        full.emplace(c.diskRoom);
      EXPECT_FALSE(saveActiveView(c.target.string(), host));
    }
    ::chmod(old.c_str(), 0644);
    setSaveStepHook(nullptr, nullptr);
    EXPECT_TRUE(slot.has(Modified));
    EXPECT_EQ(host.boxes.size(), 1u);
    if (!host.boxes.empty()) {
      EXPECT_EQ(host.boxes[0].kind, "error");
      EXPECT_EQ(host.boxes[0].text, c.text);
      EXPECT_EQ(host.boxes[0].title, c.title);
    }
    EXPECT_EQ(readBytes(old), "old bytes\r\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
      ++entries;
    EXPECT_EQ(entries, 2);  // old.txt and in.txt: no new file left behind
    slot.set(Modified, false);
    ReleaseView(*slotOfClient(slot.client), host);
  }
}

// A file of another user that its folder would let anyone replace: an ordinary user's save is
// refused as well, by the file's own permissions. Needs root to become that user.
TEST_F(SaveFileTest, AnOrdinaryUserIsRefusedAFileTheyMayNotWrite)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "only root can run the save as another user";
  const fs::path theirs = file("theirs.txt", "their bytes\n");
  ::chmod(theirs.c_str(), 0644);
  ::chmod(dir.c_str(), 0777);
  ViewSlot& slot = open("mine\n");
  slot.set(Modified, true);
  // Giving up root cannot be undone, so a child does it. Checks made there would not reach the
  // parent's result, so the exit status carries it: 0 for the expected refusal, 77 for a skip. The
  // folder is open to everyone, which leaves the file's own 0644 to stop the save.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The groups and the group id go before the user id: once setuid has given up root, the other
    // two calls would be refused.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
      ::_exit(77);
    const bool saved = saveActiveView(theirs.string(), host);
    // The child leaves through _exit, so it does not run TearDown and remove the folder the parent
    // still uses.
    const bool told = host.boxes.size() == 1 && host.boxes[0].text == "Can not open File, rc=0013";
    ::_exit(saved ? 1 : told ? 0 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(dir.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77)
    GTEST_SKIP() << "no other user to become";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved over it, 2: another message";
  EXPECT_EQ(readBytes(theirs), "their bytes\n");
}

// A real full disk: a tmpfs of 64 kB, mounted in a mount namespace of a child process so that
// nothing else sees it. Skipped where mounting is not allowed.
TEST_F(SaveFileTest, AFullFileSystemKeepsTheOldFile)
{
  ViewSlot& slot = open(std::string(300000, 'y') + "\n");
  slot.set(Modified, true);
  const fs::path small = dir / "small";
  fs::create_directories(small);
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    // The mounts are made private first, so that the tmpfs does not spread back to the parent's
    // namespace. The view's 300001 bytes cannot fit into its 64 kB.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tavix", small.c_str(), "tmpfs", 0, "size=64k") != 0)
      ::_exit(77);
    std::ofstream(small / "old.txt", std::ios::binary) << "old bytes\n";
    std::string seen = saveActiveView((small / "old.txt").string(), host) ? "saved" : "refused";
    seen += slot.has(Modified) ? "|modified|" : "|clean|";
    for (const auto& box : host.boxes)
      seen += box.text + "|" + box.title + "|";
    seen += readBytes(small / "old.txt");
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(small))
      seen += "+";
    (void)!::write(report[1], seen.data(), seen.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string seen;
  char piece[256];
  // Reads to the end of the pipe, which comes only because the parent closed its own write end
  // above. Reading before waitpid keeps the child from blocking on a full pipe.
  for (ssize_t n; (n = ::read(report[0], piece, sizeof piece)) > 0;)
    seen.append(piece, static_cast<size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  // One "+": the old file alone is left in the file system.
  EXPECT_EQ(seen, "refused|modified|Can not write File, rc=0028|Save Error|old bytes\n+");
}

// Another program changes the file while it is open: saving over it asks first, however the view
// was opened, and No leaves the file and the view as they were.
TEST_F(SaveFileTest, AFileChangedBehindTheProgramsBackIsNotOverwrittenUnasked)
{
  enum class Opened { AsAFile, AsAnExpandView, AsAnIncludeView };
  const struct {
    const char* name;
    Opened how;
  } cases[] = {
      {"a file view", Opened::AsAFile},
      {"an expand view, whose file is its parent's", Opened::AsAnExpandView},
      {"an include view", Opened::AsAnIncludeView},
  };
  const fs::path path = dir / "in.txt";
  // Rewritten with bytes of the same size and given a time of its own, so that only the stamp
  // can tell.
  const auto changeBehindTheBack = [&](const std::string& bytes, time_t when) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.boxes.clear();
    int index = -1;
    if (c.how == Opened::AsAnIncludeView) {
      file("in.txt", "one\r\n");
      const std::optional<IncludeFile> opened = openIncludeForReading(path.string());
      ASSERT_TRUE(opened);
      ASSERT_TRUE(loadIncludeDocument(0, *opened, path.string(), 0));
      ASSERT_TRUE(showIncludeView(0, 1, "in.txt", host));
      index = 0;
    } else {
      const ViewSlot& parent = open("one\r\n");
      index = *slotOfClient(parent.client);
      if (c.how == Opened::AsAnExpandView) {
        // The expand view goes into the slot after its parent's, which the release loop at the end
        // relies on.
        ASSERT_TRUE(openExpandView(index + 1, index, 1, "one", host));
        index += 1;
      }
    }
    ViewSlot& slot = ViewSlots[index];
    Layout.ActiveView = slot.client;
    replace(slot, 0, 1, "ONE");
    slot.set(Modified, true);
    changeBehindTheBack("two\r\n", 1000000000);

    // No: nothing is written and the view stays modified.
    const std::string question =
        "The file " + path.string() + " was changed by another program since it was opened. Save over it?";
    EXPECT_FALSE(saveActiveView(path.string(), host));
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, "question");
    EXPECT_EQ(host.boxes[0].text, question);
    EXPECT_EQ(host.boxes[0].title, "Save");
    EXPECT_EQ(readBytes(path), "two\r\n");
    EXPECT_TRUE(slot.has(Modified));

    // Yes: saved.
    host.yesNoAnswers = {true};
    EXPECT_TRUE(saveActiveView(path.string(), host));
    // The second question got the one queued Yes. The change made further down asks a third time
    // with no answer queued, and that counts as No, like the first.
    EXPECT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(readBytes(path), "ONE\r\n");
    EXPECT_FALSE(slot.has(Modified));

    // The file is the program's own again: the next save does not ask, nor one under another name.
    replace(slot, 0, 1, "uno");
    EXPECT_TRUE(saveActiveView(path.string(), host));
    // Saving under another name writes a copy and does not move the view to it: the stamp it
    // compares is still that of in.txt, so the change made there below is noticed.
    EXPECT_TRUE(saveActiveView((dir / "copy.txt").string(), host));
    EXPECT_EQ(host.boxes.size(), 2u);
    EXPECT_EQ(readBytes(path), "uno\r\n");
    // ... which left the view's own file as the one it knows.
    changeBehindTheBack("dos\r\n", 1100000000);
    EXPECT_FALSE(saveActiveView(path.string(), host));
    EXPECT_EQ(host.boxes.size(), 3u);
    EXPECT_EQ(readBytes(path), "dos\r\n");

    // Goes from the last slot down, so that the expand view is released before the parent whose
    // document it shows.
    for (int i = ViewSlotCount - 1; i >= 0; --i)
      if (ViewSlots[i].inUse()) {
        ViewSlots[i].set(Modified, false);
        ReleaseView(i, host);
      }
    fs::remove(dir / "copy.txt");
  }
}

// The hidden temporaries beside `target` in `folder`, and the disk blocks they take.
std::vector<std::pair<std::string, blkcnt_t>> temporariesOf(const fs::path& folder, const std::string& target)
{
  std::vector<std::pair<std::string, blkcnt_t>> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    struct stat info {};
    if (name.rfind("." + target + ".tavix-", 0) == 0 && ::stat(entry.path().c_str(), &info) == 0)
      found.emplace_back(name, info.st_blocks);
  }
  return found;
}

// A save killed at any point leaves the old file or the new one, each whole. What a killed save
// leaves beside it holds no more than it wrote, and the next save of that file removes it.
TEST_F(SaveFileTest, AKilledSaveLeavesTheOldFileOrTheNewOne)
{
  std::string oldBytes, newBytes;
  for (int i = 0; i < 200000; ++i) {
    oldBytes += "old line " + std::to_string(i) + "\r\n";
    newBytes += "new line " + std::to_string(i) + "\n";
  }
  const fs::path target = file("target.txt", oldBytes);
  ViewSlot& slot = open(newBytes, "source.txt");
  const struct {
    SaveStep step;
    int occurrence;
    bool newExpected;
  } points[] = {
      {SaveStep::Opened, 1, false},
      {SaveStep::ChunkWritten, 2, false},
      {SaveStep::Synced, 1, false},
      {SaveStep::Replaced, 1, true},
  };
  for (const auto& point : points) {
    SCOPED_TRACE(static_cast<int>(point.step));
    std::ofstream(target, std::ios::binary | std::ios::trunc) << oldBytes;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      struct Stop {
        SaveStep step;
        int left;
        int fd;
      };
      static Stop stop;
      stop = {point.step, point.occurrence, pipeEnds[1]};
      setSaveStepHook(
          [](SaveStep step, void*) {
            if (step == stop.step && --stop.left == 0) {
              (void)!::write(stop.fd, "k", 1);
              for (;;)
                ::pause();
            }
            return true;
          },
          nullptr);
      writeRecords(slot, target.string(), false);
      ::_exit(3);  // the stop was never reached
    }
    ::close(pipeEnds[1]);
    char c = 0;
    EXPECT_EQ(::read(pipeEnds[0], &c, 1), 1);
    ::close(pipeEnds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    const std::string now = readBytes(target);
    EXPECT_TRUE(now == (point.newExpected ? newBytes : oldBytes)) << now.size();
    // Each save removed what the one killed before it left.
    const auto left = temporariesOf(dir, "target.txt");
    ASSERT_EQ(left.size(), point.newExpected ? 0u : 1u);
    if (point.step == SaveStep::Opened)
      EXPECT_EQ(left[0].second, 0) << "disk taken before a byte was written";
  }
  // One of a process that is gone goes; one that a living process is writing (pid 1 lives), and
  // one of another file, stay.
  file(".target.txt.tavix-99999999-AbCdEf", "killed");
  file(".target.txt.tavix-1-AbCdEf", "busy");
  file(".other.txt.tavix-99999999-AbCdEf", "other");
  EXPECT_EQ(writeRecords(slot, target.string(), false).result, SaveResult::Saved);
  const auto left = temporariesOf(dir, "target.txt");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].first, ".target.txt.tavix-1-AbCdEf");
  EXPECT_TRUE(fs::exists(dir / ".other.txt.tavix-99999999-AbCdEf"));
}

// A writable file in a folder that takes no new file (as ordinary users meet it: root may write
// in any folder, so root runs the save as another user). The save asks first; No writes
// nothing, Yes writes the file over itself.
TEST_F(SaveFileTest, AFileInAFolderThatTakesNoNewFileIsWrittenInPlaceWhenAsked)
{
  const fs::path closed = dir / "closed";
  fs::create_directories(closed);
  ViewSlot& slot = open("old bytes\n", "closed/in.txt");
  const fs::path path = dir / "closed/in.txt";
  replace(slot, 0, 1, "new");
  slot.set(Modified, true);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  const bool root = ::geteuid() == 0;
  if (root)
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  ::chmod(closed.c_str(), 0555);
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(77);
    std::string seen;
    for (const bool yes : {false, true}) {
      host.boxes.clear();
      host.yesNoAnswers = {yes};
      seen += saveActiveView(path.string(), host) ? "saved|" : "refused|";
      for (const auto& box : host.boxes)
        seen += box.kind + "|" + box.text + "|" + box.title + "|";
      seen += readBytes(path) + (slot.has(Modified) ? "modified|" : "clean|");
    }
    (void)!::write(report[1], seen.data(), seen.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string seen;
  char piece[512];
  for (ssize_t n; (n = ::read(report[0], piece, sizeof piece)) > 0;)
    seen.append(piece, static_cast<size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(closed.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77)
    GTEST_SKIP() << "no other user to become";
  const std::string question = "question|" + writeInPlaceQuestion(path.string()) + "|Save|";
  EXPECT_EQ(seen, "refused|" + question + "old bytes\nmodified|saved|" + question + "new\nclean|");
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(fs::directory_iterator(closed)->path().filename(), "in.txt");
}

// Two views of one file, each opened by itself: when one saves, the other's save asks before it
// writes over that, naming this program's other view, not another program.
TEST_F(SaveFileTest, SavingOverWhatAnotherViewSavedAsksAndSaysSo)
{
  ViewSlot& first = open("one\r\n");
  const std::string path = (dir / "in.txt").string();
  const std::optional<int> other = OpenFileView(path, 0, host);
  ASSERT_TRUE(other);
  ViewSlot& second = ViewSlots[*other];
  for (ViewSlot* view : {&first, &second}) {
    Layout.ActiveView = view->client;
    replace(*view, 0, 1, view == &first ? "first" : "second");
    view->set(Modified, true);
  }
  Layout.ActiveView = first.client;
  EXPECT_TRUE(saveActiveView(path, host));
  EXPECT_TRUE(host.boxes.empty());
  Layout.ActiveView = second.client;
  EXPECT_FALSE(saveActiveView(path, host));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text,
            "The file " + path + " was saved from another of its views since this one read it. Save over it?");
  EXPECT_EQ(readBytes(path), "first\r\n");
  EXPECT_TRUE(second.has(Modified));
}

} // namespace
