#pragma once
// The character sets a view can show its record bytes in. Records stay bytes whatever the view
// shows: an encoding only says which characters the bytes stand for and how many columns each
// takes on the screen.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding : uint8_t {
  Cp437 = 0,   // one byte a character, the old listings' code page: every view's default
  Utf8 = 1,    // one to four bytes a character
  Latin1 = 2,  // ISO 8859-1, one byte a character
};

// The name the Options menu and messages give an encoding.
const char* encodingName(TextEncoding encoding);

// Shown in place of a byte the encoding gives no character for (a UTF-8 byte out of sequence, a
// Latin-1 control byte); the byte itself stays in the record.
constexpr char32_t ReplacementCharacter = U'\uFFFD';

// One character of record text: what it shows, how many bytes it takes and how many columns.
struct DecodedCharacter {
  char32_t code = 0;
  uint8_t length = 1;   // bytes
  uint8_t columns = 1;  // 2 for an East Asian wide character
  bool valid = true;    // false for a byte that begins no character of the encoding
};

// The character that starts at byte `at` of `text` (`length` bytes, at < length). Control bytes
// below 0x20 show their code page 437 glyph in every encoding, as they always have.
DecodedCharacter decodeCharacter(TextEncoding encoding, const char* text, int length, int at);

// Columns a character takes on the screen: 2 for East Asian wide and full-width ones, else 1.
int characterColumns(char32_t code);

// The bytes of `code` in `encoding`, or nothing when the encoding cannot hold it.
std::optional<std::string> encodeCharacter(TextEncoding encoding, char32_t code);

// The message that refuses a typed or pasted character `code` that `encoding` cannot hold, as
// "U+20AC cannot be written in Code page 437 !", and its box's title.
std::string refusedCharacterMessage(char32_t code, TextEncoding encoding);
constexpr const char* RefusedCharacterTitle = "Tavix";

// Whether every byte is below 0x80: such text is one column a byte in every encoding.
bool isAscii(const char* text, size_t length);
