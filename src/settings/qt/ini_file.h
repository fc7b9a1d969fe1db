#pragma once
// The text of the user profile's INI file, in the layout Qt's own settings class reads and
// writes: a "[General]" section of "key=value" lines, byte values written as @ByteArray(...)
// with backslash escapes. Only the top-level keys are ours. The file is kept line by line as it
// stood: a line is rewritten only when one of our keys is set on it, so every other key, value,
// comment, blank line and section comes back byte for byte however often the file is written.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

struct IniValue {
  enum Kind { Bytes, Text, Other };
  Kind kind = Other;
  QByteArray bytes;  // Bytes: the value; Other: the value's text as it stood in the file
  QString text;      // Text

  static IniValue ofBytes(QByteArray bytes) { return {Bytes, std::move(bytes), {}}; }
  static IniValue ofText(QString text) { return {Text, {}, std::move(text)}; }
};

class IniContents {
public:
  // Reads whatever the bytes hold: a line that is no key, no section and no comment is passed
  // over, and a value of a kind we do not write (a number, a list, a rectangle) is kept as Other.
  static IniContents parse(const QByteArray& contents);
  QByteArray format() const;

  // The top-level key's value (the last line of that key, as Qt reads it); nothing when absent.
  std::optional<IniValue> find(const QString& key) const;
  // Puts the key's line where the key stood first (dropping its other lines), else after the
  // last top-level key.
  void set(const QString& key, const IniValue& given);

private:
  struct Line {
    QByteArray text;  // the line as it stood, continuation lines included, without its line end
    QByteArray end;   // "\n", "\r\n", "\r", or nothing at the end of the file
    QString key;      // a top-level key line: its key as Qt reads it; else empty
    QByteArray value; // a top-level key line: its value's text
  };

  std::vector<Line> m_lines;
  // The line after which a new top-level key goes: the last key line (or the header) of the
  // first top-level part of the file; -1 when the file has none.
  qsizetype m_lastTopLevel = -1;
};
