#pragma once
// A view over bytes as loading leaves them, edited through its keys and saved through the real
// save, so that a test compares the bytes a file would get.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "document/save_file.h"
#include "edit_view_fixture.h"

class SavedViewTest : public EditViewTest {
protected:
  explicit SavedViewTest(const char* name)
      : out(std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid())))
  {
  }
  void TearDown() override
  {
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    EditViewTest::TearDown();
  }

  // A view over `bytes` as loading leaves it, the usual line end worked out from them.
  ViewSlot& openBytes(const std::string& bytes)
  {
    ViewSlot& slot = openAt({}, 1, 1);
    RecordBlock::freeChain(slot.firstBlock);
    file = bytes;
    slot.buffer = file.data();
    slot.fileSize = static_cast<int64_t>(file.size());
    EXPECT_TRUE(buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount));
    slot.loadedLineEnd = mostCommonLineEnd(slot.firstBlock);
    slot.bottomRecord = slot.recordCount;
    return slot;
  }

  // The bytes the real save writes for the view.
  std::string saved(const ViewSlot& slot)
  {
    const SaveOutcome outcome = writeRecords(slot, out.string(), false);
    EXPECT_EQ(outcome.result, SaveResult::Saved) << outcome.rc;
    std::ifstream in(out, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::string file;  // the loaded file's bytes, which the records point into
  std::filesystem::path out;
};
