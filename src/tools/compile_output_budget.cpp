/*
 * Meters one run's output piece by piece: keep() takes the pieces in order, and its running totals
 * decide how much of each the caller retains. The first cut is final, and every later call returns
 * 0.
 */
#include "tools/compile_output_budget.h"

#include <cstring>

std::size_t CompileOutputBudget::keep(const char* data, std::size_t size)
{
  if (m_cut != Cut::None)
    return 0;
  // The last allowed line may have ended exactly with the previous piece; that becomes a cut only
  // when more bytes follow.
  if (m_lines == MostLines && size > 0) {
    m_cut = Cut::Lines;
    return 0;
  }
  std::size_t kept = size;
  if (kept > MostBytes - m_bytes) {
    kept = MostBytes - m_bytes;
    m_cut = Cut::Bytes;
  }
  for (const char* p = data; p < data + kept;) {
    const void* end = std::memchr(p, '\n', static_cast<std::size_t>(data + kept - p));
    if (end == nullptr)
      break;
    p = static_cast<const char*>(end) + 1;
    // Exactly 10000 lines are no cut, so a byte must follow the last newline. The test uses
    // `size`, not `kept`, so bytes dropped by the byte limit count as following, and Lines then
    // replaces Bytes as the reason.
    if (++m_lines == MostLines && p < data + size) {
      kept = static_cast<std::size_t>(p - data);
      m_cut = Cut::Lines;
      break;
    }
  }
  m_bytes += kept;
  return kept;
}

std::string CompileOutputBudget::note() const
{
  switch (m_cut) {
  case Cut::Bytes: return "(output cut at " + std::to_string(MostBytes / 1024) + " kB)";
  case Cut::Lines: return "(output cut at " + std::to_string(MostLines) + " lines)";
  case Cut::None: break;
  }
  return {};
}
