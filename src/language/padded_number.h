#pragma once
// Record numbers as the lists show them: "%5.5d", at least five digits, zero-padded, a larger
// number whole. Formatted by hand: a list of a large file makes millions of them.

#include <cstdint>
#include <string>

inline void appendPaddedNumber(std::string& out, int32_t recordNumber)
{
  char digits[16];
  int start = sizeof digits;
  uint32_t value = recordNumber > 0 ? static_cast<uint32_t>(recordNumber) : 0;
  do {
    digits[--start] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (sizeof digits - static_cast<size_t>(start) < 5)
    digits[--start] = '0';
  out.append(digits + start, sizeof digits - static_cast<size_t>(start));
}
