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
    if (m_count < MostLines) {
      m_lines[(m_first + m_count) % MostLines].assign(m_open);
      ++m_count;
    } else {
      m_lines[m_first].assign(m_open);
      m_first = (m_first + 1) % MostLines;
    }
  }
  m_open.clear();
}

std::string TransferOutputTail::lastLines() const
{
  // A last line without its line end is a line too, and pushes the oldest out.
  const bool open = m_open.find_first_not_of(" \t") != std::string::npos;
  const std::size_t kept = open && m_count == MostLines ? MostLines - 1 : m_count;
  std::string text;
  for (std::size_t i = m_count - kept; i < m_count; ++i)
    text += m_lines[(m_first + i) % MostLines] + '\n';
  if (open)
    text += m_open + '\n';
  return text;
}
