/*
 * Translates record bytes to UTF-16 and back, by two tables for code page 437 and through
 * decodeCharacter and encodeCharacter where another encoding needs them. recordCharacters makes
 * text that recordBytesOf turns back into bytes, so NUL and bytes that are not valid UTF-8 get
 * characters of their own on the way. Both must be given the same encoding, and a substitution
 * changed in one must be changed in the other. recordGlyphCharacters keeps no such distinctions,
 * so its text need not lead back to the same bytes.
 */
#include "settings/code_page_437.h"

#include <array>

namespace {

// Indexed by the byte itself. Byte 0 shows the same blank as byte 0x20, so a blank alone cannot
// tell them apart.
constexpr char16_t Low[32] = {
    u' ',     u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};

// Indexed by byte - 0x7F: 0x7F is entry 0, 0x80 entry 1 and 0xFF entry 128. The size of 130 takes
// in the literal's closing NUL.
constexpr char16_t High[130] = u"\u2302"
    u"\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7\u00EA\u00EB\u00E8\u00EF\u00EE\u00EC\u00C4\u00C5"
    u"\u00C9\u00E6\u00C6\u00F4\u00F6\u00F2\u00FB\u00F9\u00FF\u00D6\u00DC\u00A2\u00A3\u00A5\u20A7\u0192"
    u"\u00E1\u00ED\u00F3\u00FA\u00F1\u00D1\u00AA\u00BA\u00BF\u2310\u00AC\u00BD\u00BC\u00A1\u00AB\u00BB"
    u"\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255D\u255C\u255B\u2510"
    u"\u2514\u2534\u252C\u251C\u2500\u253C\u255E\u255F\u255A\u2554\u2569\u2566\u2560\u2550\u256C\u2567"
    u"\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256B\u256A\u2518\u250C\u2588\u2584\u258C\u2590\u2580"
    u"\u03B1\u00DF\u0393\u03C0\u03A3\u03C3\u00B5\u03C4\u03A6\u0398\u03A9\u03B4\u221E\u03C6\u03B5\u2229"
    u"\u2261\u00B1\u2265\u2264\u2320\u2321\u00F7\u2248\u00B0\u2219\u00B7\u221A\u207F\u00B2\u25A0\u00A0";

} // namespace

char16_t cp437ToUnicode(uint8_t byte)
{
  if (byte < 0x20)
    return Low[byte];
  if (byte < 0x7F)
    return static_cast<char16_t>(byte);
  return High[byte - 0x7F];
}

// Tab and U+25CB both give byte 9. U+007F gives nothing, because byte 0x7F stands for U+2302.
std::optional<uint8_t> unicodeToCp437(char16_t character)
{
  if (character >= 0x20 && character < 0x7F)
    return static_cast<uint8_t>(character);
  // Control characters that text on the clipboard carries keep their byte.
  if (character == u'\t' || character == u'\r' || character == u'\n')
    return static_cast<uint8_t>(character);
  // Built from cp437ToUnicode on the first call that gets this far, so the two directions cannot
  // disagree.
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
      t[b] = cp437ToUnicode(static_cast<uint8_t>(b));
    return t;
  }();
  // Byte 0 can be left out: its character is the blank, already answered above as 0x20.
  for (int b = 1; b < 256; ++b)
    if (table[b] == character)
      return static_cast<uint8_t>(b);
  return std::nullopt;
}

std::u16string cp437ToUnicode(std::string_view bytes)
{
  std::u16string text(bytes.size(), u' ');
  for (size_t i = 0; i < bytes.size(); ++i)
    text[i] = cp437ToUnicode(static_cast<uint8_t>(bytes[i]));
  return text;
}

// Unlike cp437ToUnicode, keeps NUL apart from the blank and leaves tab, carriage return and line
// feed as control characters: byte 9 gives U+0009, not U+25CB.
char16_t recordCharacter(uint8_t byte)
{
  if (byte == 0)
    return NulCharacter;
  if (byte == '\t' || byte == '\r' || byte == '\n')
    return static_cast<char16_t>(byte);
  return cp437ToUnicode(byte);
}

std::optional<uint8_t> recordByte(char16_t character)
{
  if (character == NulCharacter)
    return 0;
  return unicodeToCp437(character);
}

namespace {

// The sum is a low surrogate, which valid UTF-8 never encodes, so it cannot be confused with a
// decoded character: byte 0xFF becomes U+DCFF.
constexpr char16_t KeptByteBase = 0xDC00;  // + a byte UTF-8 gives no character for

void appendCode(std::u16string& text, char32_t code)
{
  if (code < 0x10000) {
    text += static_cast<char16_t>(code);
  } else {
    // U+1F600 leaves 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDE00.
    code -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (code >> 10));
    text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  }
}

} // namespace

std::u16string recordCharacters(std::string_view bytes, TextEncoding encoding)
{
  if (encoding == TextEncoding::Cp437) {
    std::u16string text(bytes.size(), u' ');
    for (size_t i = 0; i < bytes.size(); ++i)
      text[i] = recordCharacter(static_cast<uint8_t>(bytes[i]));
    return text;
  }
  std::u16string text;
  text.reserve(bytes.size());
  const int length = static_cast<int>(bytes.size());
  for (int at = 0; at < length;) {
    const auto byte = static_cast<uint8_t>(bytes[static_cast<size_t>(at)]);
    if (byte == 0) {
      text += NulCharacter;
      ++at;
    } else if (byte < 0x80 || encoding == TextEncoding::Latin1) {
      text += static_cast<char16_t>(byte);
      ++at;
    } else {
      const DecodedCharacter c = decodeCharacter(encoding, bytes.data(), length, at);
      if (c.valid)
        appendCode(text, c.code);
      else
        text += static_cast<char16_t>(KeptByteBase + byte);
      // Only one byte is kept for an invalid character, so nothing is lost as long as its length
      // is 1.
      at += c.length;
    }
  }
  return text;
}

// All or nothing: the first character without a byte form ends the conversion, and `refused` is
// written only then.
std::optional<std::string> recordBytesOf(std::u16string_view text, TextEncoding encoding, char32_t* refused)
{
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    std::optional<std::string> piece;
    if (encoding == TextEncoding::Cp437) {
      if (const std::optional<uint8_t> byte = recordByte(text[i]))
        piece = std::string(1, static_cast<char>(*byte));
    } else if (code == NulCharacter) {
      piece = std::string(1, '\0');
    } else if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Joins the pair and steps over its second half: 0xD83D, 0xDE00 gives 0x1F600. This comes
      // before the test for kept bytes, since a second half may itself lie between 0xDC80 and
      // 0xDCFF.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
      piece = encodeCharacter(encoding, code);
    } else if (encoding == TextEncoding::Utf8 && code >= KeptByteBase + 0x80 && code <= KeptByteBase + 0xFF) {
      piece = std::string(1, static_cast<char>(code - KeptByteBase));
    } else if (code < 0x80 || (encoding == TextEncoding::Latin1 && code <= 0xFF)) {
      piece = std::string(1, static_cast<char>(code));
    } else {
      piece = encodeCharacter(encoding, code);
    }
    if (!piece) {
      if (refused != nullptr)
        *refused = code;
      return std::nullopt;
    }
    bytes += *piece;
  }
  return bytes;
}

// Here NUL in code page 437 is a plain blank and tab shows as U+25CB; in the other encodings the
// decoder's code is used even where it reports the bytes invalid.
std::u16string recordGlyphCharacters(std::string_view bytes, TextEncoding encoding)
{
  if (encoding == TextEncoding::Cp437)
    return cp437ToUnicode(bytes);
  std::u16string text;
  text.reserve(bytes.size());
  const int length = static_cast<int>(bytes.size());
  for (int at = 0; at < length;) {
    const DecodedCharacter c = decodeCharacter(encoding, bytes.data(), length, at);
    appendCode(text, c.code);
    at += c.length;
  }
  return text;
}
