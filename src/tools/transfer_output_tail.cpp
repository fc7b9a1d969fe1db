#include "tools/transfer_output_tail.h"

void TransferOutputTail::add(const char* data, std::size_t size)
{
  for (std::size_t i = 0; i < size; ++i) {
    const char c = data[i];
    // CR LF and a bare CR end a line as LF does.
    if (c == '\n' || c == '\r') {
      endLine();
      continue;
    }
    if (m_open.size() < MostLineBytes)
      m_open += c;
  }
}

void TransferOutputTail::endLine()
{
  const bool blank = m_open.find_first_not_of(" \t") == std::string::npos;
  if (!blank) {
    m_lines.push_back(std::move(m_open));
    if (m_lines.size() > MostLines)
      m_lines.pop_front();
  }
  m_open.clear();
}

std::string TransferOutputTail::lastLines() const
{
  std::deque<std::string> lines = m_lines;
  // A last line without its line end is a line too.
  if (m_open.find_first_not_of(" \t") != std::string::npos) {
    lines.push_back(m_open);
    if (lines.size() > MostLines)
      lines.pop_front();
  }
  std::string text;
  for (const std::string& line : lines)
    text += line + '\n';
  return text;
}
