#pragma once
// Record bytes as Qt text and back, through code page 437: every window that shows record text
// or takes text for records (dialogs, lists, the clipboard) converts here, so that what it
// shows is what the view shows and what it takes is the bytes it showed.

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// Text that may come back as bytes (entry fields, the clipboard): each byte its character of
// code page 437, TAB, CR and LF themselves and NUL the symbol for null.
QString recordText(std::string_view bytes);

// The bytes `text` stands for, one a character: the inverse of recordText, which also takes the
// glyph the view draws for a control byte as that byte. A character that no byte stands for
// becomes '?'.
std::string recordBytes(QStringView text);

// Record bytes as the view draws them, for text that is only shown: NUL a blank, every other
// byte its glyph, a TAB too.
QString recordGlyphs(std::string_view bytes);
