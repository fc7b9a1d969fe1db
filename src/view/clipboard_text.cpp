#include "view/clipboard_text.h"

#include "settings/code_page_437.h"

std::u16string clipboardTextOfBytes(std::string_view bytes)
{
  std::u16string text(bytes.size(), u' ');
  for (size_t i = 0; i < bytes.size(); ++i)
    text[i] = recordCharacter(static_cast<uint8_t>(bytes[i]));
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
    bytes += static_cast<char>(recordByte(c).value_or('?'));
  }
  return bytes;
}
