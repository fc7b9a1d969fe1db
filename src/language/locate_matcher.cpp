#include "language/locate_matcher.h"

#include <algorithm>
#include <cstring>

#include "language/character_tables.h"

namespace {

// Bytes of source text from the most common to the less common; a byte not listed is rarer than
// all of them. memchr for a rare byte of the text stops seldom.
constexpr const char CommonBytes[] = " etaoinsrlcdupmhfgbyvw_;()=,.\t*/+-{}[]0123456789\"'<>&|!:#"
                                     "ETAOINSRLCDUPMHFGBYVWkx%\\?~^@$`KXjqzJQZ";

// Higher for a byte met less often in source text.
int rarity(unsigned char byte)
{
  for (int k = 0; CommonBytes[k] != 0; ++k)
    if (static_cast<unsigned char>(CommonBytes[k]) == byte)
      return k;
  return static_cast<int>(sizeof CommonBytes);
}

} // namespace

LocateMatcher::LocateMatcher(const char* pattern, int length, bool foldCase)
    : m_pattern(pattern), m_length(length), m_fold(foldCase)
{
  if (!m_fold) {
    m_anchorCount = 1;
    for (int j = 1; j < length; ++j)
      if (rarity(static_cast<unsigned char>(pattern[j])) > rarity(static_cast<unsigned char>(pattern[m_anchor])))
        m_anchor = j;
    m_anchorBytes[0] = length > 0 ? static_cast<unsigned char>(pattern[m_anchor]) : 0;
    return;
  }
  // The rarest pattern character that at most two bytes fold to (a letter: its two cases); a
  // blank stands for all control bytes and the upper half, and is left to the comparison.
  int anchorRarity = -1;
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
    // Of a letter's two cases, the more common one decides how often memchr stops.
    const int rarityHere = count == 1 ? rarity(bytes[0]) : std::min(rarity(bytes[0]), rarity(bytes[1]));
    if (count <= 2 && rarityHere > anchorRarity) {
      anchorRarity = rarityHere;
      m_anchor = j;
      m_anchorCount = count;
      m_anchorBytes[0] = bytes[0];
      m_anchorBytes[1] = bytes[1];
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

const char* LocateMatcher::findInRun(const char* begin, const char* end,
                                     const std::function<bool(const char*)>& accept) const
{
  if (m_length <= 0 || m_never || end - begin < m_length)
    return nullptr;
  const char* const lastCandidate = end - m_length;
  if (m_anchorCount == 0) {
    for (const char* candidate = begin; candidate <= lastCandidate; ++candidate)
      if (matchesAt(candidate) && accept(candidate))
        return candidate;
    return nullptr;
  }
  // Where each anchor byte is next met at or after `from`, null once it is met no more: each
  // is looked for again only when passed, so a run with many of one case and none of the other
  // is read once for each.
  const char* const anchorEnd = lastCandidate + m_anchor + 1;
  const char* from = begin + m_anchor;
  const char* next[2] = {from, from};
  bool looked[2] = {false, false};
  while (from < anchorEnd) {
    const char* hit = nullptr;
    for (int k = 0; k < m_anchorCount; ++k) {
      if (!looked[k] || (next[k] != nullptr && next[k] < from)) {
        next[k] = static_cast<const char*>(std::memchr(from, m_anchorBytes[k], static_cast<size_t>(anchorEnd - from)));
        looked[k] = true;
      }
      if (next[k] != nullptr && (hit == nullptr || next[k] < hit))
        hit = next[k];
    }
    if (hit == nullptr)
      return nullptr;
    const char* candidate = hit - m_anchor;
    if (matchesAt(candidate) && accept(candidate))
      return candidate;
    from = hit + 1;
  }
  return nullptr;
}
