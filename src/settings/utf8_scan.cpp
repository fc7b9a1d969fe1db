#include "settings/utf8_scan.h"

#include <cstring>

void Utf8Scan::feedByte(unsigned char byte)
{
  if (m_need > 0) {
    if (byte < m_low || byte > m_high) {
      m_invalid = true;
      return;
    }
    --m_need;
    m_low = 0x80;
    m_high = 0xBF;
    return;
  }
  if (byte < 0x80)
    return;
  if (m_inHead && byte <= 0xBF && m_headCount < 3) {
    m_headBytes[m_headCount++] = byte;
    return;
  }
  m_inHead = false;
  m_multiByte = true;
  if (byte >= 0xC2 && byte <= 0xDF) {
    m_need = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    m_need = 2;
    if (byte == 0xE0)
      m_low = 0xA0;
    else if (byte == 0xED)
      m_high = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    m_need = 3;
    if (byte == 0xF0)
      m_low = 0x90;
    else if (byte == 0xF4)
      m_high = 0x8F;
  } else {
    m_invalid = true;
  }
}

void Utf8Scan::feed(const char* bytes, size_t length)
{
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  // A character begun in the bytes fed before, or the leading bytes of a part, byte by byte.
  while (i < length && !m_invalid && (m_need > 0 || m_inHead)) {
    if (s[i] < 0x80 && m_need == 0)
      m_inHead = false;
    feedByte(s[i++]);
  }
  while (i < length && !m_invalid) {
    // Runs of plain ASCII, the bulk of any source file, go sixteen bytes at a time.
    uint64_t a, b;
    while (i + 16 <= length) {
      std::memcpy(&a, s + i, sizeof a);
      std::memcpy(&b, s + i + 8, sizeof b);
      if (((a | b) & 0x8080808080808080ull) != 0)
        break;
      i += 16;
    }
    if (i >= length)
      break;
    const unsigned char lead = s[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // A whole character in these bytes is checked here at once; one cut by their end goes
    // through feedByte, which carries it over to the next bytes.
    size_t need;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      m_invalid = true;
      return;
    }
    m_multiByte = true;
    if (i + need >= length) {
      while (i < length && !m_invalid)
        feedByte(s[i++]);
      return;
    }
    bool good = s[i + 1] >= low && s[i + 1] <= high;
    for (size_t k = 2; k <= need; ++k)
      good = good && (s[i + k] & 0xC0) == 0x80;
    if (!good) {
      m_invalid = true;
      return;
    }
    i += need + 1;
  }
}

void Utf8Scan::join(const Utf8Scan& next)
{
  for (int k = 0; k < next.m_headCount && !m_invalid; ++k) {
    if (m_need == 0)
      m_invalid = true;  // a continuation byte with no character to continue
    else
      feedByte(next.m_headBytes[k]);
  }
  if (next.m_inHead)
    return;  // the next part held nothing but those bytes: the character may go on after it
  if (m_need > 0)
    m_invalid = true;  // the character ends before it is whole
  m_invalid = m_invalid || next.m_invalid;
  m_multiByte = m_multiByte || next.m_multiByte;
  m_need = next.m_need;
  m_low = next.m_low;
  m_high = next.m_high;
}
