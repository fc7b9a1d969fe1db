#pragma once
// Record bytes are drawn and exchanged as code page 437 characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The character drawn for a record byte: 0x00 is a blank, 0x01-0x1F and 0x7F-0xFF their code
// page 437 glyphs (0x1A is the arrow), the rest ASCII.
char16_t cp437ToUnicode(uint8_t byte);

// The byte for a character, or nothing when code page 437 has none.
std::optional<uint8_t> unicodeToCp437(char16_t character);

std::u16string cp437ToUnicode(std::string_view bytes);
