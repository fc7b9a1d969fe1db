#pragma once
// Clipboard text and record bytes. The clipboard holds Unicode text; records are bytes drawn
// through code page 437, so each byte goes over as its record character and comes back as that
// byte.

#include <string>
#include <string_view>

// Record bytes whose lines end in CR LF, as clipboard text: CR LF stays a line end, a tab stays
// a tab, a NUL becomes the symbol for null and every other byte its code page 437 character.
std::u16string clipboardTextOfBytes(std::string_view bytes);

// Clipboard text as record bytes, up to its first NUL. Whatever ends a line there (CR LF, CR
// alone, LF alone) becomes CR LF, since pasting takes the byte after a CR for its LF and would
// otherwise eat a character. A character code page 437 has no byte for becomes '?'.
std::string bytesOfClipboardText(std::u16string_view text);
