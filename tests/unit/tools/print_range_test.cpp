#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "document/view_slot.h"
#include "tools/print_range.h"

namespace {

TEST(PrintRange, FieldsGiveTheRecordsToPrint)
{
  const struct {
    const char* start;
    const char* end;
    int64_t first, last;
  } cases[] = {
      {"1", "*", 0, 9},        // the whole file
      {"0", "3", 0, 2},        // start 0 is record 1
      {"-5", "3", 0, 2},       // and so is a negative start
      {"4", "2", 3, 9},        // an end before the start prints to the end
      {"4", "4", 3, 3},
      {"4", "", 3, 9},
      {"  2", "5x", 1, 4},     // read as strtol reads it
      {"abc", "*", 0, 9},
      {"3", "99", 2, 9},       // an end past the last record stops there
      {"00003", "00007", 2, 6},
  };
  for (const auto& c : cases) {
    const PrintRange range = printRangeOf(c.start, c.end, 10);
    EXPECT_EQ(range.first, c.first) << c.start << " " << c.end;
    EXPECT_EQ(range.last, c.last) << c.start << " " << c.end;
  }
  EXPECT_EQ(printRangeOf("1", "*", 0).last, -1);
}

TEST(PrintRange, FieldTextIsFiveDigitsAtLeastAndWhole)
{
  EXPECT_EQ(printFieldText(10), "00010");
  EXPECT_EQ(printFieldText(0), "00000");
  EXPECT_EQ(printFieldText(99999), "99999");
  EXPECT_EQ(printFieldText(100000), "100000");
  EXPECT_EQ(printFieldText(70000), "70000");  // not cut to 16 bits
}

// A view of `text` on its own record index, and a file standing in for the printer.
class PrintRecordsTest : public ::testing::Test {
protected:
  void load(std::string text)
  {
    m_text = std::move(text);
    m_slot = ViewSlot{};
    ASSERT_TRUE(buildRecordIndex(m_text.data(), static_cast<int64_t>(m_text.size()), &m_slot.firstBlock,
                                 &m_slot.recordCount));
  }
  void TearDown() override
  {
    RecordBlock::freeChain(m_slot.firstBlock);
    noteRecordIndexChanged();
    std::filesystem::remove(m_port);
  }
  std::string print(const char* start, const char* end)
  {
    EXPECT_EQ(printRecords(m_slot, printRangeOf(start, end, m_slot.recordCount), m_port), 0);
    std::ifstream in(m_port, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string m_text;
  ViewSlot m_slot{};
  std::string m_port = (std::filesystem::temp_directory_path() /
                        ("tavix-print-" + std::to_string(::getpid()) + ".out")).string();
};

TEST_F(PrintRecordsTest, RecordsGoOutAsStoredWithCrLf)
{
  load("one\n\ttab\r\n\nlast");
  EXPECT_EQ(print("1", "*"), "one\r\n\ttab\r\n\r\nlast\r\n");
  EXPECT_EQ(print("0", "2"), "one\r\n\ttab\r\n");
  EXPECT_EQ(print("3", "1"), "\r\nlast\r\n");  // the empty record is a bare CR LF
  EXPECT_EQ(print("4", "4"), "last\r\n");
  // The port is emptied first, as a replaced file is.
  EXPECT_EQ(print("2", "2"), "\ttab\r\n");
}

TEST_F(PrintRecordsTest, RecordsOfALargeFileAreReachable)
{
  std::string text;
  for (int i = 1; i <= 120000; ++i)
    text += "record " + std::to_string(i) + "\n";
  load(std::move(text));
  ASSERT_EQ(m_slot.recordCount, 120000);
  EXPECT_EQ(print("100000", "100001"), "record 100000\r\nrecord 100001\r\n");
  EXPECT_EQ(print("119999", "*"), "record 119999\r\nrecord 120000\r\n");
  EXPECT_EQ(print("1", "*").size(), m_text.size() + 120000);
}

TEST_F(PrintRecordsTest, APortThatCannotBeOpenedGivesTheSystemsReason)
{
  load("x\n");
  EXPECT_EQ(printRecords(m_slot, printRangeOf("1", "*", 1), "/nonexistent-tavix/lp0"), ENOENT);
}

} // namespace
