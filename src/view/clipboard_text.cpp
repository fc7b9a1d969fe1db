/*
 * Both directions walk the text once and treat line ends before handing single characters to the
 * code page conversion.
 */
#include "view/clipboard_text.h"

#include "view/code_page_437.h"

std::u16string clipboardTextOfBytes(std::string_view bytes)
{
  std::u16string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t byte = static_cast<uint8_t>(bytes[i]);
    // A CR without an LF after it is no line end here and goes over as its glyph.
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      text += u"\r\n";
      ++i;
    } else if (byte == '\t') {
      text += u'\t';
    } else {
      text += cp437ToUnicode(byte);
    }
  }
  return text;
}

std::string bytesOfClipboardText(std::u16string_view text)
{
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\0')
      break;
    if (c == u'\r' || c == u'\n') {
      bytes += "\r\n";
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        ++i;
      continue;
    }
    // A character outside the basic plane arrives as two surrogates, so it becomes two question
    // marks.
    const std::optional<uint8_t> byte = unicodeToCp437(c);
    bytes += static_cast<char>(byte.value_or('?'));
  }
  return bytes;
}
