#pragma once
// How much of one run's output the Compile dialog keeps. A program that prints megabytes still
// runs to its end (the rest is read and dropped, so it never blocks) and its status line still
// shows; the window keeps a bounded part, for every line it holds costs it memory of its own.

#include <cstddef>
#include <string>

class CompileOutputBudget {
public:
  static constexpr std::size_t MostBytes = 256 * 1024;
  static constexpr std::size_t MostLines = 10000;

  // How many of the `size` bytes of the next piece are kept: all while the run is within both
  // limits, then as far as the limit reached (a cut by lines ends after the last line kept).
  std::size_t keep(const char* data, std::size_t size);

  bool cut() const { return m_cut != Cut::None; }
  // The line that ends the output of a cut run: "(output cut at 256 kB)" or
  // "(output cut at 10000 lines)".
  std::string note() const;

private:
  enum class Cut { None, Bytes, Lines };
  std::size_t m_bytes = 0;
  std::size_t m_lines = 0;
  Cut m_cut = Cut::None;
};
