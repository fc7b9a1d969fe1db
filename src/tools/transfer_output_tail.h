#pragma once
// The last lines the host transfer program wrote, kept while it runs so that a failure can say
// why. Only the tail is kept, however much the program writes.

#include <array>
#include <cstddef>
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

  // The kept lines as a ring, the oldest at m_first: a program that writes millions of lines
  // reuses the same few strings instead of making and freeing a container's pieces for each.
  std::array<std::string, MostLines> m_lines;
  std::size_t m_first = 0;
  std::size_t m_count = 0;
  std::string m_open;  // the line being written, cut to MostLineBytes
};
