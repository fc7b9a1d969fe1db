#pragma once
// Views opened from files of a temporary folder of the test's own, on a fresh layout of a
// client of 800 x 600; every view still open is released and the folder removed at the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fake_document_host.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "settings/layout_state.h"

class OpenedViewsTest : public testing::Test {
protected:
  // The folder is named after `folderPrefix` and the process, so that runs side by side differ.
  explicit OpenedViewsTest(std::string folderPrefix) : m_folderPrefix(std::move(folderPrefix)) {}

  std::filesystem::path dir;
  FakeDocumentHost host;

  void SetUp() override
  {
    dir = std::filesystem::temp_directory_path() / (m_folderPrefix + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    resetViewSlots();
    resetLayout();
    resetMoreState();
    startLayout(800, 600);
  }
  void TearDown() override
  {
    // Released as they stand: a test that left a view modified has nothing to be asked.
    for (int i = 0; i < ViewSlotCount; ++i)
      if (ViewSlots[i].inUse()) {
        ViewSlots[i].set(Modified, false);
        ReleaseView(i, host);
      }
    resetViewSlots();
    std::filesystem::remove_all(dir);
  }

  // What a test resets besides the views and the layout, before the layout starts.
  virtual void resetMoreState() {}

  // Writes `text` to `name` in the test's folder; its path.
  std::string file(const std::string& name, const std::string& text)
  {
    const std::filesystem::path path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

private:
  std::string m_folderPrefix;
};
