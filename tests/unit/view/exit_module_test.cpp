// Loading the exit module: found in the program's folder, refused when it lacks the entry or was
// built for another layout, never taken from the current directory.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "view/exit_module.h"

namespace {

// ParseExit and ExitAnchor are process-wide, so they are cleared on both sides of each test and no
// test sees a module loaded by another.
class ExitModuleTest : public ::testing::Test {
protected:
  void SetUp() override { resetExitModule(); }
  void TearDown() override { resetExitModule(); }
};

TEST_F(ExitModuleTest, SampleModuleInTheProgramFolderGivesItsEntry)
{
  int anchor = 0;
  ASSERT_TRUE(loadExitModule(TAVIX_SAMPLE_EXIT_DIR, &anchor));
  ASSERT_NE(ParseExit, nullptr);
  EXPECT_EQ(ExitAnchor, &anchor);

  // The entry is the module's own: a line with "TODO" it draws, any other it leaves to the view.
  int drawnTexts = 0;
  // The context pointer leads to the counter. The callbacks are plain function pointers, so their
  // lambdas can capture nothing and must reach it that way.
  TavixExitCanvas canvas{sizeof canvas, TAVIX_EXIT_LAYOUT_VERSION, &drawnTexts, 100, 100, nullptr, nullptr, nullptr};
  canvas.drawText = [](void* context, int32_t, int32_t, const char*, int32_t, uint32_t, uint32_t) {
    ++*static_cast<int*>(context);
  };
  canvas.fillRect = [](void*, int32_t, int32_t, int32_t, int32_t, uint32_t) {};
  TavixFontMetrics metrics{};
  metrics.size = sizeof metrics;
  metrics.version = TAVIX_EXIT_LAYOUT_VERSION;
  metrics.height = 14;
  metrics.descender = 3;
  // Five displayed characters need six positions, 8 apart from the margin at 6; the last one is
  // the end of the text.
  const TavixPoint positions[] = {{6, 50}, {14, 50}, {22, 50}, {30, 50}, {38, 50}, {46, 50}};
  // Five of the six characters are displayed. The comment range 7 to 6 is empty because its first
  // column lies after its last.
  EXPECT_NE(ParseExit(&anchor, nullptr, &metrics, nullptr, "TODO x", 5, "TODO x", 6, 7, 6, 1, positions, &canvas), 0);
  EXPECT_EQ(ParseExit(&anchor, nullptr, &metrics, nullptr, "TOD x", 5, "TOD x", 5, 6, 5, 2, positions, &canvas), 0);
  EXPECT_EQ(drawnTexts, 1);

  resetExitModule();
  EXPECT_EQ(ParseExit, nullptr);
  EXPECT_EQ(ExitAnchor, nullptr);
}

TEST_F(ExitModuleTest, MissingOrUnfitModulesLeaveNoEntry)
{
  const std::string fixtures = TAVIX_EXIT_FIXTURES;
  const std::string empty = ::testing::TempDir() + "tavix_exit_empty";
  std::filesystem::create_directories(empty);
  struct Case {
    const char* name;
    std::string folder;
  } const cases[] = {
      {"no module anywhere", empty},
      {"module without the entry", fixtures + "/no_entry"},
      {"module for another layout", fixtures + "/wrong_layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whatever was loaded before goes.
    ASSERT_TRUE(loadExitModule(TAVIX_SAMPLE_EXIT_DIR));
    // A good module was loaded just before, so a null entry here proves that a failed load also
    // drops the old one.
    EXPECT_FALSE(loadExitModule(c.folder));
    EXPECT_EQ(ParseExit, nullptr);
  }
  EXPECT_FALSE(loadExitModuleFrom(empty + "/libtavixe.so"));
  EXPECT_EQ(ParseExit, nullptr);
}

TEST_F(ExitModuleTest, CurrentDirectoryIsNotSearched)
{
  // The dynamic loader searches this list for bare library names, and an empty element in it means
  // the current directory, which would spoil the result.
  const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
  if (libraryPath != nullptr && *libraryPath != '\0')
    GTEST_SKIP() << "LD_LIBRARY_PATH may name the current directory";
  const std::string empty = ::testing::TempDir() + "tavix_exit_empty";
  std::filesystem::create_directories(empty);
  const std::filesystem::path before = std::filesystem::current_path();
  // The current directory now holds a module that would load, so a failure can only mean it was
  // not searched.
  std::filesystem::current_path(TAVIX_SAMPLE_EXIT_DIR);
  const bool loaded = loadExitModule(empty);
  // Put back before the checks, since the directory belongs to the whole process.
  std::filesystem::current_path(before);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(ParseExit, nullptr);
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram)
{
  // The running program is the test binary itself, so its own file name must be found in the
  // folder.
  const std::string folder = programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "tavix_unit_tests"));
}

} // namespace
