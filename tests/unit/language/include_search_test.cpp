// Include statements, finding the files they name, and following them from the definition search
// and from a double click. The fixture trees are under tests/data/include.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "../fake_document_host.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "language/definition_search.h"
#include "language/file_type_list.h"
#include "language/include_search.h"
#include "language/include_statement.h"
#include "language/isolated_label.h"
#include "language/language_tables.h"
#include "language/expand_label.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"

namespace {

namespace fs = std::filesystem;

// Found paths are compared as plain strings, so the expected ones are built from this same prefix.
const std::string Data = std::string(TAVIX_TEST_DATA) + "/include";

// Sets the shared label directly. The whole text is copied, so a label passed here has to fit
// IsolatedLabel.text.
void isolate(const std::string& label)
{
  std::memcpy(IsolatedLabel.text, label.data(), label.size());
  IsolatedLabel.length = static_cast<int32_t>(label.size());
}

// The name an include statement gives, or nothing when the text is none.
std::optional<std::string> statementName(const std::string& text, int language)
{
  const int length = static_cast<int>(text.size());
  // The column says where includeName starts to read; 0 is reserved for text that is no include
  // statement.
  const int column = includeStatement(text.data(), length, language);
  if (column == 0)
    return std::nullopt;
  return includeName(column, text.data(), length, language);
}

// A null name means the text must be refused, which differs from a statement whose name is empty.
struct StatementCase {
  int language;
  const char* text;
  const char* name;  // null: not an include statement
};

// The pairs mark the limits of each form. In language 3, {$I UTIL.INC} names a file but {$I+} and
// {$IOCHECKS ON} do not, and quotes let a name hold blanks. In language 2 the word needs a blank
// or tab after it, so includex.inc is refused. Language 5 wants lower case and an opening quote or
// bracket, though the closing one may be absent. Language 4 gets .PLS appended.
const StatementCase Statements[] = {
    {5, "#include <stdio.h>", "stdio.h"},
    {5, "#include \"stdio.h\"", "stdio.h"},
    {5, "  #include   \"sys/types.h\"", "sys/types.h"},
    {5, "#include <unclosed.h", "unclosed.h"},
    {5, "# include <stdio.h>", "stdio.h"},
    {5, "#\tinclude\t\"tabs.h\"", "tabs.h"},
    {5, "#INCLUDE <stdio.h>", nullptr},
    {5, "#include stdio.h", nullptr},
    {5, "#include    ", nullptr},
    {5, "#include", nullptr},
    {3, "{$INCLUDE: 'UTIL.INC'}", "UTIL.INC"},
    {3, "  { $INCLUDE :  'UTIL.INC' }", "UTIL.INC"},
    {3, "{$I UTIL.INC}", "UTIL.INC"},
    {3, "{$i util.inc }", "util.inc"},
    {3, "{$I 'my util.inc'}", "my util.inc"},
    {3, "{$INCLUDE 'UTIL.INC'}", "UTIL.INC"},
    {3, "{$include\tutil.inc}", "util.inc"},
    {3, "{$I+}", nullptr},
    {3, "{$I-}", nullptr},
    {3, "{$I }", nullptr},
    {3, "{$IFDEF DEBUG}", nullptr},
    {3, "{$IOCHECKS ON}", nullptr},
    {3, "{$INCLUDE:   ", nullptr},
    {4, "%INCLUDE MACROS;", "MACROS.PLS"},
    {4, "%INCLUDE MACROS ;", "MACROS.PLS"},
    {4, "%INCLUDE MACROS      ", "MACROS.PLS"},
    {4, "%include macros;", "macros.PLS"},
    {4, "%INCLUDE\tMACROS\t;", "MACROS.PLS"},
    {4, "%INCLUDE    ", nullptr},
    {2, "Include x.inc", nullptr},
    {2, "   INCLUDE x.inc", "x.inc"},
    {2, "include x.inc more", "x.inc"},
    {2, "includex.inc", nullptr},
    {2, "INCLUDE\tSTRUC.INC", "STRUC.INC"},
    {2, "\tINCLUDE STRUC.INC\t;comment", "STRUC.INC"},
    {1, "         INCLUDE X", nullptr},
    {6, "      INCLUDE 'X'", nullptr},
};

TEST(IncludeStatement, RecognisesEachLanguagesFormAndTakesTheName)
{
  for (const StatementCase& c : Statements) {
    SCOPED_TRACE(c.text);
    const std::optional<std::string> name = statementName(c.text, c.language);
    if (c.name == nullptr) {
      EXPECT_FALSE(name);
    } else {
      ASSERT_TRUE(name);
      EXPECT_EQ(*name, c.name);
    }
  }
}

TEST(IncludeStatement, EmptyAndLongNames)
{
  // Both are still statements, so the result is an empty string and not nullopt. In language 4 an
  // empty name gets no extension either, or this would be ".PLS".
  EXPECT_EQ(statementName("#include \"\"", 5), std::string());
  EXPECT_EQ(statementName("%INCLUDE ;", 4), std::string());
  // A name is never cut, however long the path.
  const std::string longName(200, 'n');
  EXPECT_EQ(statementName("#include <" + longName + ">", 5), longName);
  EXPECT_EQ(statementName("%INCLUDE " + longName + ";", 4), longName + ".PLS");
}

TEST(IncludeStatement, ExtensionComesFromTheFileTypeList)
{
  // The list is global. Starting from the default makes the first two checks independent of
  // earlier tests, and the reset at the end keeps the altered list from later ones.
  resetFileTypeList();
  EXPECT_EQ(languageExtension(4), ".PLS");
  EXPECT_EQ(languageExtension(1), ".A37");
  // Cleared first because only 20 bytes are copied in; the rest of the default list would
  // otherwise follow them.
  std::memset(FileTypeList, 0, FileTypeListSize);
  std::memcpy(FileTypeList, "A,(B,C),(INC,PLX),D,", 20);
  // Commas inside parentheses don't separate entries: the list reads A, (B,C), (INC,PLX), D.
  // Language 3 takes the first name of its group, INC, and language 4 takes D.
  EXPECT_EQ(languageExtension(3), ".INC");
  EXPECT_EQ(statementName("%INCLUDE MACROS;", 4), "MACROS.D");
  // The list has four entries, so language 9 has none and gets an empty extension.
  EXPECT_EQ(languageExtension(9), "");
  resetFileTypeList();
}

// A test's INCLUDE variable, put back afterwards.
class IncludeVariable {
public:
  // The old value is copied into a string before setenv runs, since the pointer from getenv need
  // not stay valid after the variable changes.
  explicit IncludeVariable(const std::string& value)
  {
    if (const char* old = std::getenv("INCLUDE"))
      m_old = old;
    ::setenv("INCLUDE", value.c_str(), 1);
  }
  // Runs even when an ASSERT leaves the test early. A variable that was not set before is removed
  // again, not left behind as an empty one.
  ~IncludeVariable()
  {
    if (m_old)
      ::setenv("INCLUDE", m_old->c_str(), 1);
    else
      ::unsetenv("INCLUDE");
  }

private:
  // Holds nothing when INCLUDE was not set, which is not the same as set to an empty string.
  std::optional<std::string> m_old;
};

TEST(SearchIncludeFile, LooksInTheCurrentDirectoryBesideTheIncluderAndOnInclude)
{
  // Mixes both separators and an empty entry: the value splits at ":" and ";" into a missing
  // directory, an empty entry, loop and sys.
  const IncludeVariable include("/no/such/directory::" + Data + "/loop;" + Data + "/sys");
  // Beside the including file, then each INCLUDE directory in turn; the missing one is skipped.
  EXPECT_EQ(searchIncludeFile("level1.h", Data + "/main.c"), Data + "/level1.h");
  // Not beside main.c and not in loop, so the search has to reach the last INCLUDE directory.
  EXPECT_EQ(searchIncludeFile("level2.h", Data + "/main.c"), Data + "/sys/level2.h");
  EXPECT_EQ(searchIncludeFile("a.h", Data + "/main.c"), Data + "/loop/a.h");
  // A full path is found as it stands, with no including file to start from.
  EXPECT_EQ(searchIncludeFile(Data + "/sys/level2.h", ""), Data + "/sys/level2.h");
  // Without a directory part in the includer's name, Data is not searched, and level1.h is in no
  // INCLUDE directory.
  EXPECT_FALSE(searchIncludeFile("level1.h", "main.c"));
  EXPECT_FALSE(searchIncludeFile("none.h", Data + "/main.c"));
  // A directory of that name is no file.
  EXPECT_FALSE(searchIncludeFile("sys", Data + "/main.c"));
  EXPECT_FALSE(searchIncludeFile("", Data + "/main.c"));

  // The current directory comes first.
  const fs::path before = fs::current_path();
  // The current directory belongs to the whole process. Both results are taken first and the
  // directory is put back before anything is checked.
  fs::current_path(Data + "/sys");
  const std::optional<std::string> found = searchIncludeFile("level2.h", "");
  const std::optional<std::string> nested = searchIncludeFile("loop/a.h", "");
  fs::current_path(before);
  EXPECT_EQ(found, Data + "/sys/level2.h");
  // loop/a.h exists below Data, but Data is neither the current directory nor on INCLUDE here.
  EXPECT_FALSE(nested);
}

// The views here are opened on the fixture trees themselves, and the slots, layout, settings and
// tables they use are global, so each test starts by resetting them.
class IncludeSearch : public testing::Test {
protected:
  FakeDocumentHost host;

  void SetUp() override
  {
    resetViewSlots();
    resetLayout();
    resetUserSettings();
    resetLanguageTables();
    startLayout(800, 600);
    // Has to follow resetUserSettings, which would undo it. Include files are followed only with
    // this setting on.
    UserSettings.include = 1;
  }
  void TearDown() override
  {
    // Releasing a view also closes the expand views on its document, so each slot is asked again
    // whether it is in use just before its release.
    for (int i = 0; i < ViewSlotCount; ++i)
      if (ViewSlots[i].inUse())
        ReleaseView(i, host);
    resetViewSlots();
  }
  int open(const std::string& path, int language)
  {
    const auto slot = OpenFileView(path, language, host);
    EXPECT_TRUE(slot);
    return slot.value_or(-1);
  }
  // Indices come in ascending order, so back() is the highest slot in use. That is the newest view
  // only when no lower slot was free for it.
  std::vector<int> slotsInUse() const
  {
    std::vector<int> used;
    for (int i = 0; i < ViewSlotCount; ++i)
      if (ViewSlots[i].inUse())
        used.push_back(i);
    return used;
  }
};

TEST_F(IncludeSearch, ADefinitionTwoLevelsDownOpensOneIncludeWindow)
{
  const IncludeVariable include("/no/such/directory:" + Data + "/sys");
  const int view = open(Data + "/main.c", 5);
  isolate("deep_value");
  expandLabel(ViewSlots[view].client, host);

  EXPECT_TRUE(host.boxes.empty());
  // Each level held a slot while it was searched: level1.h the first free one, level2.h the next.
  ASSERT_EQ(slotsInUse(), (std::vector<int>{view, 2}));
  const ViewSlot& window = ViewSlots[2];
  EXPECT_EQ(host.titles[window.frame], "level2.h, Expand label : deep_value");
  EXPECT_EQ(window.topRecord, 3);
  // The window shows a document of its own, so it is no expand view, although the title has the
  // same form.
  EXPECT_FALSE(window.has(ExpandView));
  EXPECT_NE(window.buffer, ViewSlots[view].buffer);
  EXPECT_EQ(window.recordCount, 6);
  EXPECT_EQ(window.language, 5);
  EXPECT_EQ(window.windowMenuId, 0);
  EXPECT_EQ(window.fileName(), Data + "/sys/level2.h");

  // It owns its copy: the view it was found from may close first.
  ReleaseView(view, host);
  // Unlike an expand view, which closes with its parent, this window stays when the view is
  // released.
  EXPECT_EQ(slotsInUse(), std::vector<int>{2});
  EXPECT_NE(window.buffer, nullptr);
}

TEST_F(IncludeSearch, AFailedSearchGivesEverySlotBack)
{
  const IncludeVariable include(Data + "/sys");
  const int view = open(Data + "/main.c", 5);
  // Defined in the view's own file after its include: both levels were loaded and freed.
  isolate("twice");
  int32_t record = 0;
  EXPECT_EQ(findDefinition(view, record, host), DefinitionFound);
  // The index counts from 0, so this is the eleventh record of main.c.
  EXPECT_EQ(record, 10);
  EXPECT_EQ(slotsInUse(), std::vector<int>{view});

  isolate("nowhere");
  expandLabel(ViewSlots[view].client, host);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Label not found");
  // The same holds through expandLabel: after the message only the original view is left.
  EXPECT_EQ(slotsInUse(), std::vector<int>{view});
}

TEST_F(IncludeSearch, WithIncludeOffNothingIsFollowed)
{
  const IncludeVariable include(Data + "/sys");
  // The same label and files as in the two-level search above, so only the setting can make this
  // one fail.
  UserSettings.include = 0;
  const int view = open(Data + "/main.c", 5);
  isolate("deep_value");
  expandLabel(ViewSlots[view].client, host);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "Label not found");
  EXPECT_EQ(slotsInUse(), std::vector<int>{view});
}

TEST_F(IncludeSearch, AnIncluderIncludedAgainIsNotSearchedAgain)
{
  // top.c includes a.h, a.h includes b.h, b.h includes a.h and top.c.
  const int view = open(Data + "/loop/top.c", 5);
  // The includes form a ring, so the search must end by itself. The label is found in top.c, hence
  // an expand view on the open document and not an include window.
  isolate("start");
  expandLabel(ViewSlots[view].client, host);
  ASSERT_EQ(slotsInUse().size(), 2u);
  EXPECT_TRUE(ViewSlots[1].has(ExpandView));
  EXPECT_EQ(ViewSlots[1].topRecord, 2);

  isolate("from_b");
  expandLabel(ViewSlots[view].client, host);
  const std::vector<int> used = slotsInUse();
  // The view has slot 0 and the expand view slot 1. During the search a.h takes slot 2 and b.h
  // slot 3; a.h then gives its slot back, which leaves three in use with b.h in the highest.
  ASSERT_EQ(used.size(), 3u);
  EXPECT_EQ(host.titles[ViewSlots[used.back()].frame], "b.h, Expand label : from_b");
}

TEST_F(IncludeSearch, NoFreeSlotLetsTheSearchGoOnInTheFile)
{
  // With sys on INCLUDE level2.h can be located, so the lack of a slot is what keeps the
  // definition from being found.
  const IncludeVariable include(Data + "/sys");
  const int view = open(Data + "/main.c", 5);
  // Fills slots 1 to ViewSlotCount - 2. With the view in slot 0, exactly one is left.
  for (int i = 1; i < ViewSlotCount - 1; ++i)
    open(Data + "/level1.h", 5);
  // One slot is left, for the expand view: level1.h takes it, level2.h finds none.
  isolate("deep_value");
  int32_t record = 0;
  EXPECT_EQ(findDefinition(view, record, host), DefinitionNotFound);
  // The slot that level1.h took for the search is free again, as before.
  EXPECT_EQ(slotsInUse().size(), static_cast<size_t>(ViewSlotCount - 1));
}

TEST_F(IncludeSearch, DoubleClickOpensTheNamedFileAsAView)
{
  const int pascal = open(Data + "/prog.pas", 3);
  // The second argument is a record index from 0. False means that the record holds no include
  // statement, and nothing is opened.
  EXPECT_FALSE(openIncludeFile(pascal, 0, host));
  EXPECT_TRUE(openIncludeFile(pascal, 1, host));
  ASSERT_EQ(slotsInUse().size(), 2u);
  const ViewSlot& util = ViewSlots[1];
  EXPECT_EQ(util.fileName(), Data + "/UTIL.INC");
  EXPECT_EQ(util.language, 3);
  EXPECT_EQ(util.recordCount, 4);
  // A file opened this way gets a window menu id, while the include window made by expandLabel
  // keeps 0.
  EXPECT_NE(util.windowMenuId, 0);

  const int pls = open(Data + "/prog.pls", 4);
  EXPECT_TRUE(openIncludeFile(pls, 1, host));
  const std::vector<int> used = slotsInUse();
  ASSERT_EQ(used.size(), 4u);
  // The extension comes from includeName, which adds .PLS to the bare name of a language 4
  // statement.
  EXPECT_EQ(ViewSlots[used.back()].fileName(), Data + "/MACROS.PLS");
  EXPECT_TRUE(host.boxes.empty());
}

TEST_F(IncludeSearch, DoubleClickOnAMissingFileReportsIt)
{
  const IncludeVariable include("/no/such/directory");
  const int view = open(Data + "/main.c", 5);
  // level1.h's own include names a file that only INCLUDE could find.
  const int level1 = open(Data + "/level1.h", 5);
  // True although no file is found: the record was an include statement, and the failure is told
  // in a box instead.
  EXPECT_TRUE(openIncludeFile(level1, 1, host));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].kind, "error");
  EXPECT_EQ(host.boxes[0].text, "Tavix - can not allocate file !");
  // The title is the name as the statement gives it, without a directory, since no path was found.
  EXPECT_EQ(host.boxes[0].title, "level2.h");
  EXPECT_EQ(slotsInUse(), (std::vector<int>{view, level1}));
}

TEST_F(IncludeSearch, TheNameEndsWhereTheCommentStarts)
{
  // The process id in the name keeps test runs at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("tavix-asm-include-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // No blank stands before the semicolon, so the name must end at the semicolon itself; read up to
  // the next blank it would be "macros.inc;the".
  std::ofstream(dir / "main.asm") << "  include macros.inc;the macros\n";
  std::ofstream(dir / "macros.inc") << "setup: ret\n";
  const int view = open((dir / "main.asm").string(), 2);
  isolate("setup");
  expandLabel(ViewSlots[view].client, host);
  ASSERT_EQ(slotsInUse().size(), 2u);
  EXPECT_EQ(host.titles[ViewSlots[1].frame], "macros.inc, Expand label : setup");
  EXPECT_EQ(ViewSlots[1].topRecord, 1);
  // With tabs expanded the statement is still found.
  std::ofstream(dir / "tabbed.asm") << "\tinclude macros.inc\n";
  // Set before the file is opened, so the view has the setting from the start.
  UserSettings.tab = 1;
  const int tabbed = open((dir / "tabbed.asm").string(), 2);
  EXPECT_TRUE(openIncludeFile(tabbed, 0, host));
  // main.asm, the include window for macros.inc, tabbed.asm and a second view of macros.inc: a
  // file already open is opened again in a slot of its own.
  EXPECT_EQ(slotsInUse().size(), 4u);
  fs::remove_all(dir);
}

} // namespace
