#pragma once
// Clipboard text and record bytes. The clipboard holds Unicode text; records are bytes shown in
// the view's encoding, so each character goes over as what the view shows and comes back as
// the bytes it came from.

#include <optional>
#include <string>
#include <string_view>

#include "settings/text_encoding.h"

// Record bytes whose lines end in CR LF, as clipboard text: CR LF stays a line end, a tab stays
// a tab, a NUL becomes the symbol for null and every other byte or character what `encoding`
// makes of it (recordCharacters).
std::u16string clipboardTextOfBytes(std::string_view bytes, TextEncoding encoding = TextEncoding::Cp437);

// Clipboard text as record bytes in `encoding`, up to its first NUL. Whatever ends a line there
// (CR LF, CR alone, LF alone) becomes CR LF, since pasting takes the byte after a CR for its LF
// and would otherwise eat a character. Nothing when a character cannot be written in the
// encoding: `refused`, when given, receives it, and the caller tells the user rather than
// pasting a stand-in.
std::optional<std::string> bytesOfClipboardText(std::u16string_view text, TextEncoding encoding = TextEncoding::Cp437,
                                                char32_t* refused = nullptr);
