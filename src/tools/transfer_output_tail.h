#pragma once
// The last lines the host transfer program wrote, kept while it runs so that a failure can say
// why. Only the tail is kept, however much the program writes.

#include <cstddef>
#include <deque>
#include <string>

class TransferOutputTail {
public:
  static constexpr std::size_t MostLines = 8;
  // A longer line is kept cut to this many bytes.
  static constexpr std::size_t MostLineBytes = 200;

  // The next piece of what the program wrote, standard output and error alike.
  void add(const char* data, std::size_t size);

  // The kept lines, each ended by a line feed; blank lines and line-end characters of any kind
  // are dropped, so a program's trailing empty lines do not push its message out.
  std::string lastLines() const;

private:
  void endLine();

  std::deque<std::string> m_lines;
  std::string m_open;  // the line being written, cut to MostLineBytes
};
