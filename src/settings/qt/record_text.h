#pragma once
// Record bytes as Qt text and back, in the view's encoding (code page 437 unless a view says
// otherwise): every window that shows record text or takes text for records (dialogs, lists,
// the clipboard) converts here, so that what it shows is what the view shows and what it takes
// is the bytes it showed.

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

#include "settings/text_encoding.h"

// Text that may come back as bytes (entry fields, the clipboard): each byte its character of
// code page 437, TAB, CR and LF themselves and NUL the symbol for null.
QString recordText(std::string_view bytes);
// The same in `encoding` (recordCharacters): in UTF-8 a character of several bytes is one.
QString recordText(std::string_view bytes, TextEncoding encoding);

// The bytes `text` stands for, one a character: the inverse of recordText, which also takes the
// glyph the view draws for a control byte as that byte. A character that no byte stands for
// becomes '?'.
std::string recordBytes(QStringView text);
// The bytes `text` stands for in `encoding`, or nothing when a character cannot be written in
// it (`refused`, when given, receives it): text that goes into records is never given a
// stand-in.
std::optional<std::string> recordBytes(QStringView text, TextEncoding encoding, char32_t* refused = nullptr);

// Record bytes as the view draws them, for text that is only shown: NUL a blank, every other
// byte its glyph, a TAB too.
QString recordGlyphs(std::string_view bytes);
// The same in `encoding`: a byte it gives no character for is one replacement character.
QString recordGlyphs(std::string_view bytes, TextEncoding encoding);
