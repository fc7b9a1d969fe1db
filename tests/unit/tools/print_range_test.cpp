#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "document/view_slot.h"
#include "language/structure_item.h"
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
    const PrintOutcome outcome = printRecords(m_slot, printRangeOf(start, end, m_slot.recordCount), m_port);
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.error, 0);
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

// A line longer than a record is loaded as a record and its continuation: it prints as one line,
// whole even when the range ends in its first piece.
TEST_F(PrintRecordsTest, ALineLongerThanARecordPrintsWhole)
{
  const std::string longLine = std::string(256, 'a') + std::string(44, 'b');
  load(longLine + "\r\nnext\r\nthird");
  ASSERT_EQ(m_slot.recordCount, 4);
  EXPECT_EQ(print("1", "*"), longLine + "\r\nnext\r\nthird\r\n");
  EXPECT_EQ(print("1", "1"), longLine + "\r\n");
  EXPECT_EQ(print("2", "3"), std::string(44, 'b') + "\r\nnext\r\n");
  EXPECT_EQ(print("3", "*"), "next\r\nthird\r\n");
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

// Ports that cannot take the output, on both printing paths (the Print dialog's records and the
// structure list): the system's reason comes back at once, nothing waits for a reader, and a
// reader that goes away part way ends the printing, not the program.
TEST_F(PrintRecordsTest, APortThatCannotBeWrittenGivesTheSystemsReason)
{
  std::string text;
  for (int i = 0; i < 100000; ++i)
    text += "record " + std::to_string(i) + "\n";
  load(std::move(text));
  const std::vector<StructureItem> items(20000, structureItem(1, false, "a_name_of_some_length", 21));
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tavix-ports-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "unread").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((dir / "leaving").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::filesystem::path port;
    bool readerLeaves;
    bool opened;
    int error;
  } cases[] = {
      {"a folder that is not there", dir / "missing" / "lp0", false, false, ENOENT},
      {"a directory", dir / "folder", false, false, EISDIR},
      {"a named pipe nobody reads", dir / "unread", false, false, ENXIO},
      {"a named pipe whose reader leaves", dir / "leaving", true, true, EPIPE},
  };
  for (const auto& c : cases) {
    for (const bool structure : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (structure ? ", structure list" : ", records"));
      // A reader that takes nothing and closes its end once the printing has filled the pipe.
      int reader = c.readerLeaves ? ::open(c.port.c_str(), O_RDONLY | O_NONBLOCK) : -1;
      std::thread leaving;
      if (reader >= 0)
        leaving = std::thread([&reader] {
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          ::close(reader);
        });
      // A port that made the program wait would stop the test here; the alarm ends it instead.
      ::alarm(20);
      PrintOutcome outcome;
      if (structure)
        outcome.opened = printStructureItems(items, c.port.string());
      else
        outcome = printRecords(m_slot, printRangeOf("1", "*", m_slot.recordCount), c.port.string());
      ::alarm(0);
      if (leaving.joinable())
        leaving.join();
      if (structure) {
        EXPECT_FALSE(outcome.opened);  // it tells only that the printing failed
      } else {
        EXPECT_EQ(outcome.opened, c.opened);
        EXPECT_EQ(outcome.error, c.error);
      }
    }
  }
  // Nothing was written anywhere else.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
  std::filesystem::remove_all(dir);
}

} // namespace
