/*
 * Turns record bytes into characters and characters back into bytes for the three encodings.
 * Decoding takes one character at a time and always consumes at least one byte, so a caller that
 * steps by the returned length gets through any input. Encoding refuses what it cannot hold
 * instead of replacing it. The column width is worked out from the character code, not from its
 * bytes.
 */
#include "settings/text_encoding.h"

#include <cstdio>
#include <cstring>

#include "settings/code_page_437.h"

const char* encodingName(TextEncoding encoding)
{
  switch (encoding) {
  case TextEncoding::Utf8:
    return "UTF-8";
  case TextEncoding::Latin1:
    return "Latin-1";
  case TextEncoding::Cp437:
    break;
  }
  return "Code page 437";
}

namespace {

// One byte long, so decoding resumes at the very next byte: a sequence cut short shows one
// replacement character for each byte left of it.
DecodedCharacter badByte()
{
  return DecodedCharacter{ReplacementCharacter, 1, 1, false};
}

// Picks from the lead byte how many bytes follow and which range the second may lie in, then
// shifts in six bits from each. E2 82 AC starts with 2, becomes 0x82 and ends as U+20AC. Leads C0
// and C1 are refused because they could only spell codes below 0x80 in a longer form.
DecodedCharacter decodeUtf8(const unsigned char* s, int length, int at)
{
  const unsigned char lead = s[at];
  int need = 0;
  char32_t code = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range the second byte must lie in
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    code = lead & 0x0F;
    if (lead == 0xE0)
      low = 0xA0;  // shorter forms are overlong
    else if (lead == 0xED)
      high = 0x9F;  // surrogates are no characters
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    code = lead & 0x07;
    if (lead == 0xF0)
      low = 0x90;
    else if (lead == 0xF4)
      high = 0x8F;  // past U+10FFFF
  } else {
    return badByte();
  }
  if (at + need >= length)
    return badByte();  // cut short by the end of the text
  for (int k = 1; k <= need; ++k) {
    const unsigned char c = s[at + k];
    if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF))
      return badByte();
    code = (code << 6) | (c & 0x3F);
  }
  return DecodedCharacter{code, static_cast<uint8_t>(need + 1), static_cast<uint8_t>(characterColumns(code)), true};
}

} // namespace

DecodedCharacter decodeCharacter(TextEncoding encoding, const char* text, int length, int at)
{
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const unsigned char byte = s[at];
  // ASCII bytes take this path in UTF-8 and Latin-1 too, so they never reach the sequence checks.
  if (byte < 0x80 || encoding == TextEncoding::Cp437)
    return DecodedCharacter{cp437ToUnicode(byte), 1, 1, true};
  if (encoding == TextEncoding::Latin1)
    return byte < 0xA0 ? badByte() : DecodedCharacter{byte, 1, 1, true};
  return decodeUtf8(s, length, at);
}

int characterColumns(char32_t c)
{
  // Settles most Western text with one comparison, ahead of the long list of ranges.
  if (c < 0x1100)
    return 1;
  const bool wide = (c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
                    (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
                    (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
                    (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F900 && c <= 0x1F9FF) ||
                    (c >= 0x20000 && c <= 0x2FFFD) || (c >= 0x30000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

std::optional<std::string> encodeCharacter(TextEncoding encoding, char32_t code)
{
  if (code < 0x80)
    return std::string(1, static_cast<char>(code));
  switch (encoding) {
  case TextEncoding::Cp437:
    // The cast below keeps 16 bits; without this test U+10041 would be looked up as U+0041, the
    // letter A.
    if (code > 0xFFFF)
      return std::nullopt;
    if (const std::optional<uint8_t> byte = unicodeToCp437(static_cast<char16_t>(code)))
      return std::string(1, static_cast<char>(*byte));
    return std::nullopt;
  case TextEncoding::Latin1:
    if (code >= 0xA0 && code <= 0xFF)
      return std::string(1, static_cast<char>(code));
    return std::nullopt;
  case TextEncoding::Utf8:
    break;
  }
  // Surrogates and codes past U+10FFFF are refused, matching what decodeUtf8 rejects, so the bytes
  // made here decode again.
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return std::nullopt;
  std::string bytes;
  // Each branch writes all bytes but the last, which has the same form in all three. U+20AC takes
  // the middle one: E2, 82, then AC below.
  if (code < 0x800) {
    bytes += static_cast<char>(0xC0 | (code >> 6));
  } else if (code < 0x10000) {
    bytes += static_cast<char>(0xE0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (code >> 18));
    bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  bytes += static_cast<char>(0x80 | (code & 0x3F));
  return bytes;
}

std::string refusedCharacterMessage(char32_t code, TextEncoding encoding)
{
  char number[16];
  // Four digits are the least, not the most: U+1F600 prints all five.
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code));
  return std::string(number) + " cannot be written in " + encodingName(encoding) + " !";
}

bool isAscii(const char* text, size_t length)
{
  size_t i = 0;
  // Eight bytes at a time: a record of plain text costs a few loads.
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    // Copied instead of read through a cast pointer, because the text need not be aligned for a
    // 64-bit load.
    std::memcpy(&word, text + i, sizeof word);
    // The mask picks the top bit of each of the eight bytes, so byte order makes no difference.
    if ((word & 0x8080808080808080ull) != 0)
      return false;
  }
  for (; i < length; ++i)
    if (static_cast<unsigned char>(text[i]) >= 0x80)
      return false;
  return true;
}
