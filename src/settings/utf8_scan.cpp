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
  while (i < length && !m_invalid) {
    if (m_need == 0) {
      // Runs of plain ASCII, the bulk of any source file, go eight bytes at a time.
      uint64_t word;
      while (i + 8 <= length && (std::memcpy(&word, s + i, sizeof word), (word & 0x8080808080808080ull) == 0)) {
        i += 8;
        m_inHead = false;
      }
      if (i >= length)
        break;
    }
    if (s[i] < 0x80)
      m_inHead = false;
    feedByte(s[i++]);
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
