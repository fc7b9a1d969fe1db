#pragma once
// Record bytes are drawn and exchanged as code page 437 characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/text_encoding.h"

// The character drawn for a record byte: 0x00 is a blank, 0x01-0x1F and 0x7F-0xFF their code
// page 437 glyphs (0x1A is the arrow), the rest ASCII.
char16_t cp437ToUnicode(uint8_t byte);

// The byte for a character, or nothing when code page 437 has none.
std::optional<uint8_t> unicodeToCp437(char16_t character);

std::u16string cp437ToUnicode(std::string_view bytes);

// Text that leaves a record and may come back (an entry field, the clipboard) must give every
// byte back. It shows each byte as drawn, except that TAB, CR and LF stay themselves (tab stops,
// line ends) and NUL, drawn as a blank, is the symbol for null: a blank would come back as 0x20.
constexpr char16_t NulCharacter = u'\u2400';
char16_t recordCharacter(uint8_t byte);

// The byte a character of such text stands for, or nothing when there is none.
std::optional<uint8_t> recordByte(char16_t character);

// Record text in the view's encoding, for text that may come back (the clipboard, an entry
// field). Code page 437 as recordCharacter above. In UTF-8 and Latin-1 a character is what the
// encoding says; NUL is the symbol for null and other control bytes are themselves; a byte that
// begins no UTF-8 character is kept as the lone surrogate U+DC00 + byte, so that it comes back.
std::u16string recordCharacters(std::string_view bytes, TextEncoding encoding);

// The bytes of such text in `encoding`: nothing when a character cannot be written in it (then
// `refused`, when given, receives that character). Never a stand-in such as '?'.
std::optional<std::string> recordBytesOf(std::u16string_view text, TextEncoding encoding, char32_t* refused = nullptr);

// Record bytes as the view draws them in `encoding`, for text that is only shown: each bad byte
// one replacement character.
std::u16string recordGlyphCharacters(std::string_view bytes, TextEncoding encoding);
