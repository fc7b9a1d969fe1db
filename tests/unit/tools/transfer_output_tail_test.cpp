/*
 * Feeds a program's output to the tail piece by piece and compares the lines it keeps. Lines are
 * put together across pieces, blank ones are dropped, long ones are cut, and only the newest are
 * kept, each given back with a plain line feed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/transfer_output_tail.h"

namespace {

// The pieces as the program's pipes hand them over; a piece may end anywhere in a line.
TEST(TransferOutputTail, KeepsTheLastLinesWhole)
{
  // Goes 50 bytes over the limit: the excess is lost, but the line still ends properly and "end"
  // after it stays a line of its own.
  const std::string longLine(TransferOutputTail::MostLineBytes + 50, 'x');
  const struct {
    const char* what;
    std::vector<std::string> pieces;
    std::string lines;
  } cases[] = {
      {"nothing written", {}, ""},
      {"one line", {"no route to host\n"}, "no route to host\n"},
      {"a line split over pieces", {"no ro", "ute to", " host\n"}, "no route to host\n"},
      {"no line end at the end", {"first\nlast"}, "first\nlast\n"},
      {"CR LF and CR end lines", {"one\r\ntwo\rthree\r\n"}, "one\ntwo\nthree\n"},
      {"blank lines dropped", {"reason\n\n  \n\t\n"}, "reason\n"},
      {"ten lines: the last eight", {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n"}, "3\n4\n5\n6\n7\n8\n9\n10\n"},
      {"an open last line counts", {"1\n2\n3\n4\n5\n6\n7\n8\n9"}, "2\n3\n4\n5\n6\n7\n8\n9\n"},
      {"a long line cut", {longLine + "\nend\n"}, longLine.substr(0, TransferOutputTail::MostLineBytes) + "\nend\n"},
  };
  for (const auto& c : cases) {
    TransferOutputTail tail;
    for (const std::string& piece : c.pieces)
      tail.add(piece.data(), piece.size());
    EXPECT_EQ(tail.lastLines(), c.lines) << c.what;
  }
}

// A program that writes without end still leaves only its tail.
TEST(TransferOutputTail, StaysSmallHoweverMuchIsWritten)
{
  TransferOutputTail tail;
  const std::string line = "progress 50%\n";
  for (int i = 0; i < 100000; ++i)
    tail.add(line.data(), line.size());
  const std::string error = "login refused\n";
  tail.add(error.data(), error.size());
  std::string expected;
  // Counts from 1 because the error line takes one of the kept places: with eight lines kept,
  // seven progress lines stand before it.
  for (std::size_t i = 1; i < TransferOutputTail::MostLines; ++i)
    expected += line;
  EXPECT_EQ(tail.lastLines(), expected + error);
}

} // namespace
