/*
 * Turns record bytes into Qt strings and back. The forms without an encoding map one byte to one
 * UTF-16 unit, so a text position is also a byte offset; the display and text forms with an
 * encoding use them for code page 437.
 */
#include "settings/qt/record_text.h"

#include "settings/code_page_437.h"

QString recordText(std::string_view bytes)
{
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  for (size_t i = 0; i < bytes.size(); ++i)
    text[static_cast<qsizetype>(i)] = QChar(recordCharacter(static_cast<uint8_t>(bytes[i])));
  return text;
}

std::string recordBytes(QStringView text)
{
  // A character without a byte keeps the '?' filled in here, so "A€" gives "A?" and the length
  // stays the same.
  std::string bytes(static_cast<size_t>(text.size()), '?');
  for (qsizetype i = 0; i < text.size(); ++i)
    if (const std::optional<uint8_t> byte = recordByte(text[i].unicode()))
      bytes[static_cast<size_t>(i)] = static_cast<char>(*byte);
  return bytes;
}

QString recordGlyphs(std::string_view bytes)
{
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  for (size_t i = 0; i < bytes.size(); ++i)
    text[static_cast<qsizetype>(i)] = QChar(cp437ToUnicode(static_cast<uint8_t>(bytes[i])));
  return text;
}

QString recordText(std::string_view bytes, TextEncoding encoding)
{
  if (encoding == TextEncoding::Cp437)
    return recordText(bytes);
  return QString::fromStdU16String(recordCharacters(bytes, encoding));
}

std::optional<std::string> recordBytes(QStringView text, TextEncoding encoding, char32_t* refused)
{
  // Code page 437 goes this way too, so an unwritable character yields nothing here, not '?'.
  return recordBytesOf(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())),
                       encoding, refused);
}

QString recordGlyphs(std::string_view bytes, TextEncoding encoding)
{
  if (encoding == TextEncoding::Cp437)
    return recordGlyphs(bytes);
  // Positions may shift here: two UTF-8 bytes can make one character.
  return QString::fromStdU16String(recordGlyphCharacters(bytes, encoding));
}
