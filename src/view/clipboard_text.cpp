/*
 * Copied bytes go whole to recordCharacters, but pasted text is cut at its line ends and encoded
 * piece by piece, so recordBytesOf is never handed a CR or LF.
 */
#include "view/clipboard_text.h"

#include "settings/code_page_437.h"

std::u16string clipboardTextOfBytes(std::string_view bytes, TextEncoding encoding)
{
  return recordCharacters(bytes, encoding);
}

std::optional<std::string> bytesOfClipboardText(std::u16string_view text, TextEncoding encoding, char32_t* refused)
{
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  size_t from = 0;
  const auto takeLine = [&](size_t end) {
    const std::optional<std::string> line = recordBytesOf(text.substr(from, end - from), encoding, refused);
    if (line)
      bytes += *line;
    return line.has_value();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\0') {
      // Shortening the text also bounds the last piece, taken after the loop.
      text = text.substr(0, i);
      break;
    }
    if (c == u'\r' || c == u'\n') {
      if (!takeLine(i))
        return std::nullopt;
      bytes += "\r\n";
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        ++i;
      from = i + 1;
    }
  }
  // Text after the last line end gets no CR LF added.
  if (from < text.size() && !takeLine(text.size()))
    return std::nullopt;
  return bytes;
}
