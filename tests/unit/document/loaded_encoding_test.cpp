// Opening tells a UTF-8 file while its parts are read on several threads: the view it is given
// to shows UTF-8, whatever part and piece sizes cut its characters; any other file shows code
// page 437. Saving with the Tab option stops the tabs at the columns the view shows.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/record_loader.h"
#include "document/save_file.h"
#include "document/view_slot.h"
#include "../indexed_lines.h"

namespace {

PieceReader readerOf(const std::string& bytes)
{
  return [&bytes](char* into, int64_t offset, int64_t length) -> int64_t {
    const int64_t n = std::max<int64_t>(0, std::min<int64_t>(length, static_cast<int64_t>(bytes.size()) - offset));
    std::memcpy(into, bytes.data() + offset, static_cast<size_t>(n));
    return n;
  };
}

TEST(LoadedEncoding, AFileIsShownAsUtf8OnlyWhenItsBytesAreUtf8)
{
  std::string utf8, ascii, cp437, cut;
  for (int i = 0; i < 40; ++i) {
    utf8 += "int x; /* caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC */\r\n";
    ascii += "int x; /* plain text only */\r\n";
    cp437 += "int x; /* caf\x82 \x81 */\r\n";
  }
  cut = utf8 + "\xE6\x97";  // the last character cut short
  const struct {
    const std::string* bytes;
    TextEncoding shown;
  } cases[] = {{&utf8, TextEncoding::Utf8}, {&ascii, TextEncoding::Cp437}, {&cp437, TextEncoding::Cp437},
               {&cut, TextEncoding::Cp437}};
  for (const auto& c : cases)
    for (const int64_t partSize : {int64_t{7}, int64_t{64}, int64_t{1 << 20}})
      for (const int threads : {1, 3}) {
        LoadedRecords loaded;
        ASSERT_EQ(loadRecords(static_cast<int64_t>(c.bytes->size()), readerOf(*c.bytes), {partSize, 5, threads},
                              INT64_MAX, &loaded),
                  LoadResult::Loaded);
        ViewSlot slot{};
        slot.encoding = 2;  // whatever the slot showed before
        loaded.giveTo(slot);
        EXPECT_EQ(slot.textEncoding(), c.shown) << "part " << partSize << " threads " << threads;
        loaded.buffer = slot.buffer;
        loaded.firstBlock = slot.firstBlock;
        loaded.release();
      }
}

TEST(LoadedEncoding, TabsSavedExpandedStopAtTheColumnsTheViewShows)
{
  const struct {
    TextEncoding encoding;
    std::string expanded;
  } cases[] = {
      // é and 日 take one and two columns in UTF-8, a column a byte in code page 437.
      {TextEncoding::Utf8, "\xC3\xA9       x\n\xE6\x97\xA5      y\n"},
      {TextEncoding::Cp437, "\xC3\xA9      x\n\xE6\x97\xA5     y\n"},
  };
  const std::filesystem::path out = std::filesystem::temp_directory_path() / "tavix-encoding-tabs.txt";
  for (const auto& c : cases) {
    std::string buffer;
    ViewSlot slot{};
    ASSERT_TRUE(indexLines({"\xC3\xA9\tx", "\xE6\x97\xA5\ty"}, buffer, slot));
    slot.encoding = static_cast<uint8_t>(c.encoding);
    EXPECT_EQ(writeRecords(slot, out.string(), true).result, SaveResult::Saved);
    std::ifstream in(out, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), c.expanded) << encodingName(c.encoding);
    RecordBlock::freeChain(slot.firstBlock);
  }
  std::filesystem::remove(out);
}

} // namespace
