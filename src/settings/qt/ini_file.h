#pragma once
// The text of the user profile's INI file, in the layout Qt's own settings class reads and
// writes: a "[General]" section of "key=value" lines, byte values written as @ByteArray(...)
// with backslash escapes. Only the top-level keys are ours; other sections pass through as text.

#include <QByteArray>
#include <QString>

#include <map>

struct IniValue {
  enum Kind { Bytes, Text, Other };
  Kind kind = Other;
  QByteArray bytes;  // Bytes: the value; Other: the value's text as it stood in the file
  QString text;      // Text

  static IniValue ofBytes(QByteArray bytes) { return {Bytes, std::move(bytes), {}}; }
  static IniValue ofText(QString text) { return {Text, {}, std::move(text)}; }
};

struct IniContents {
  std::map<QString, IniValue> values;  // the top-level keys
  QByteArray otherSections;            // every other section, as it stood

  // Reads whatever the bytes hold: a line that is no key, no section and no comment is passed
  // over, and a value of a kind we do not write (a number, a list, a rectangle) is kept as Other.
  static IniContents parse(const QByteArray& contents);
  QByteArray format() const;
};
