#include "language/locate_matcher.h"

#include <cstring>

#include "language/character_tables.h"

LocateMatcher::LocateMatcher(const char* pattern, int length, bool foldCase)
    : m_pattern(pattern), m_length(length), m_fold(foldCase)
{
  if (!m_fold) {
    m_anchorCount = 1;
    m_anchorBytes[0] = length > 0 ? static_cast<unsigned char>(pattern[0]) : 0;
    return;
  }
  // The first pattern character that at most two bytes fold to (a letter: its two cases); a
  // blank stands for all control bytes and the upper half, and is left to the comparison.
  for (int j = 0; j < length; ++j) {
    const unsigned char wanted = static_cast<unsigned char>(pattern[j]);
    unsigned char bytes[2] = {};
    int count = 0;
    for (int b = 0; b < 256 && count <= 2; ++b) {
      if (UpperCaseTable[static_cast<size_t>(b)] == wanted) {
        if (count < 2)
          bytes[count] = static_cast<unsigned char>(b);
        ++count;
      }
    }
    if (count == 0) {
      m_never = true;
      return;
    }
    if (count <= 2) {
      m_anchor = j;
      m_anchorCount = count;
      m_anchorBytes[0] = bytes[0];
      m_anchorBytes[1] = bytes[1];
      return;
    }
  }
}

bool LocateMatcher::matchesAt(const char* candidate) const
{
  if (!m_fold)
    return std::memcmp(candidate, m_pattern, static_cast<size_t>(m_length)) == 0;
  for (int i = 0; i < m_length; ++i)
    if (UpperCaseTable[static_cast<unsigned char>(candidate[i])] != static_cast<unsigned char>(m_pattern[i]))
      return false;
  return true;
}

int LocateMatcher::find(const char* text, int length, int startColumn) const
{
  if (m_length <= 0 || m_never || length < m_length)
    return 0;
  if (startColumn < 1)
    startColumn = 1;
  const int lastCandidate = length - m_length + 1;
  if (m_anchorCount == 0) {
    for (int column = startColumn; column <= lastCandidate; ++column)
      if (matchesAt(text + column - 1))
        return column;
    return 0;
  }
  // Candidates begin at columns startColumn..lastCandidate; their anchor characters lie m_anchor
  // further on.
  int from = startColumn - 1 + m_anchor;
  const int end = lastCandidate + m_anchor;  // one past the last anchor position
  while (from < end) {
    const size_t size = static_cast<size_t>(end - from);
    const char* hit = static_cast<const char*>(std::memchr(text + from, m_anchorBytes[0], size));
    if (m_anchorCount == 2) {
      // The other byte is looked for only before the first one's hit.
      const size_t before = hit != nullptr ? static_cast<size_t>(hit - (text + from)) : size;
      if (const void* other = std::memchr(text + from, m_anchorBytes[1], before))
        hit = static_cast<const char*>(other);
    }
    if (hit == nullptr)
      return 0;
    const int start = static_cast<int>(hit - text) - m_anchor;
    if (matchesAt(text + start))
      return start + 1;
    from = static_cast<int>(hit - text) + 1;
  }
  return 0;
}
