/*
 * Follows a line of compiler output to the place it names in an open view. parseCompileMessage
 * takes the file, line and column out of the text, and compileMessagePath sets a relative name
 * against the compiler's folder. viewShowingFile then finds a view that already shows that file,
 * and showMessagePlace moves the view's slot there. The first two steps are tested on plain
 * strings; the last two need real files opened into ViewSlots first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../opened_views_fixture.h"
#include "tools/compile_message.h"

namespace {

TEST(CompileMessage, TheLinesOfEachCompilerThatNameAPlace)
{
  const struct {
    const char* text;
    const char* file;  // null: no place
    int line, column;
  } cases[] = {
      // cc and clang, with and without a column, and the lines naming the including files.
      {"prog.c:12:5: error: expected ';' before '}' token", "prog.c", 12, 5},
      {"src/a b.c:3:1: warning: unused variable", "src/a b.c", 3, 1},
      {"/tmp/x/prog.c:7: undefined reference to 'f'", "/tmp/x/prog.c", 7, 0},
      {"In file included from main.c:2:", "main.c", 2, 0},
      {"                 from inc/b.h:14,", nullptr, 0, 0},
      {"                 from inc/b.h:14:", "inc/b.h", 14, 0},
      {"prog.c:12:5:\r\n", "prog.c", 12, 5},
      // nasm, gfortran (whose text follows on later lines).
      {"boot.asm:40: error: parser: instruction expected", "boot.asm", 40, 0},
      {"solve.f90:8:12:", "solve.f90", 8, 12},
      // A colon in a name that no number follows stays in the name; the first place wins.
      {"c:dir/x.c:4:2: note: here", "c:dir/x.c", 4, 2},
      {"a.c:4:2: see b.c:9:1:", "a.c", 4, 2},
      // fpc.
      {"hello.pas(5,3) Error: Identifier not found \"x\"", "hello.pas", 5, 3},
      {"hello.pas(17) Fatal: There were 1 errors", "hello.pas", 17, 0},
      {"unit1.pp(2,10):", "unit1.pp", 2, 10},
      // Lines that name no place.
      {"prog.c: In function 'main':", nullptr, 0, 0},
      {"    5 |   int x = y;", nullptr, 0, 0},
      {"      |           ^", nullptr, 0, 0},
      {":12:3: error", nullptr, 0, 0},
      {"prog.c:0: error", nullptr, 0, 0},
      {"prog.c:99999999999: error", nullptr, 0, 0},
      {"prog.c:12", nullptr, 0, 0},
      {"prog.c:x12:", nullptr, 0, 0},
      {"note: call f(3) first", nullptr, 0, 0},
      {"hello.pas(5,3x) Error", nullptr, 0, 0},
      {"hello.pas(5)x", nullptr, 0, 0},
      {"collect2: error: ld returned 1 exit status", nullptr, 0, 0},
      {"", nullptr, 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<CompileMessage> message = parseCompileMessage(c.text);
    if (c.file == nullptr) {
      EXPECT_FALSE(message) << c.text;
      continue;
    }
    // This must stop the test on failure, since the lines below look inside the optional.
    ASSERT_TRUE(message) << c.text;
    EXPECT_EQ(message->file, c.file) << c.text;
    EXPECT_EQ(message->line, c.line) << c.text;
    EXPECT_EQ(message->column, c.column) << c.text;
  }
}

// The folder and the name are joined as text: a slash is added only where the folder lacks one,
// and ".." is left in the path. An absolute name ignores the folder, and with an empty folder the
// name stays relative.
TEST(CompileMessage, ARelativeNameIsTakenFromTheFolderTheCompilerRanIn)
{
  EXPECT_EQ(compileMessagePath("prog.c", "/work/src"), "/work/src/prog.c");
  EXPECT_EQ(compileMessagePath("../inc/a.h", "/work/src/"), "/work/src/../inc/a.h");
  EXPECT_EQ(compileMessagePath("/abs/prog.c", "/work/src"), "/abs/prog.c");
  EXPECT_EQ(compileMessagePath("prog.c", ""), "prog.c");
}

class CompileMessageViewTest : public OpenedViewsTest {
protected:
  CompileMessageViewTest() : OpenedViewsTest("tavix_compile_message_") {}
  std::string write(const std::string& name, const std::string& bytes)
  {
    const std::string path = (dir / name).string();
    // The unnamed stream is closed at the end of this statement, so the file is complete on disk
    // before its path is handed to OpenFileView.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

// A message's file is found by what it is, not by how it is spelt; the active view comes first,
// and an expand view only when no other view shows the file.
TEST_F(CompileMessageViewTest, TheViewOfTheSameFileWhateverItsName)
{
  const std::string a = write("a.c", "int a;\n");
  const std::string b = write("b.c", "int b;\n");
  const std::optional<int> first = OpenFileView(a, 5, host);
  const std::optional<int> other = OpenFileView(b, 5, host);
  // A second view of a.c makes the answer depend on the active view, which is the optional second
  // argument of viewShowingFile.
  const std::optional<int> second = OpenFileView(a, 5, host);
  ASSERT_TRUE(first && other && second);
  EXPECT_EQ(viewShowingFile((dir / "." / "a.c").string()), first);
  EXPECT_EQ(viewShowingFile((dir / ".." / dir.filename() / "b.c").string()), other);
  EXPECT_EQ(viewShowingFile(a, second), second);
  // The active view shows b.c here, so it gives no preference and the search falls back to the
  // first view of a.c.
  EXPECT_EQ(viewShowingFile(a, other), first);
  // No view was opened on c.c, and the file was never written, so a name without a file must also
  // give an empty answer.
  EXPECT_FALSE(viewShowingFile((dir / "c.c").string()));

  // With both views of a.c marked as expand views there is no better choice, and the first is
  // still returned. Once the second loses the mark it wins, although it was opened later.
  ViewSlots[*first].set(ExpandView, true);
  ViewSlots[*second].set(ExpandView, true);
  EXPECT_EQ(viewShowingFile(a), first);
  ViewSlots[*second].set(ExpandView, false);
  EXPECT_EQ(viewShowingFile(a), second);
  ViewSlots[*first].set(ExpandView, false);
}

TEST_F(CompileMessageViewTest, TheViewGoesToTheRecordAndColumnWithinWhatItHas)
{
  const std::optional<int> index = OpenFileView(write("p.c", "one\ntwo two\nthree\n"), 5, host);
  ASSERT_TRUE(index);
  ViewSlot& slot = ViewSlots[*index];
  // Lines stop at the last record, so 9 becomes 3. Columns run from 1 to one past the text:
  // "three" has five characters, so 6 is kept and 40 becomes 6, while a missing column, 0, becomes
  // 1.
  const struct {
    int line, column;
    int record, at;
  } cases[] = {
      {2, 5, 2, 5}, {2, 0, 2, 1}, {3, 6, 3, 6}, {3, 40, 3, 6}, {9, 1, 3, 1}, {1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    // The mark is set again before each case, so that the check at the end of the loop shows this
    // call cleared it. Start and end of the mark must also fall on one point, leaving nothing
    // selected.
    slot.set(AreaMarked, true);
    ASSERT_TRUE(showMessagePlace(slot, c.line, c.column));
    EXPECT_EQ(slot.topRecord, c.record) << c.line << ":" << c.column;
    EXPECT_EQ(slot.markRecord, c.record);
    EXPECT_EQ(slot.markEndRecord, c.record);
    EXPECT_EQ(slot.markColumn, c.at) << c.line << ":" << c.column;
    EXPECT_EQ(slot.markEndColumn, c.at);
    EXPECT_FALSE(slot.has(AreaMarked));
  }
  // An empty file is one empty record.
  const std::optional<int> empty = OpenFileView(write("e.c", ""), 5, host);
  ASSERT_TRUE(empty);
  ASSERT_TRUE(showMessagePlace(ViewSlots[*empty], 4, 7));
  EXPECT_EQ(ViewSlots[*empty].topRecord, 1);
  EXPECT_EQ(ViewSlots[*empty].markColumn, 1);
}

} // namespace
