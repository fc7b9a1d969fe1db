/*
 * Reads an INI text into typed top-level values and writes them back under [General]. parse joins
 * continued lines, then sends each one either to the values or, as text, to the other sections.
 * valueOf undoes the escapes and sorts a value into Bytes, Text or Other, where Other keeps its
 * raw bytes so that format can write back what was not understood. appendEscaped must stay in step
 * with unescapedValue and valueOf, which read its output.
 */
#include "settings/qt/ini_file.h"

#include <QList>

namespace {

bool isHexDigit(char32_t c)
{
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char32_t c)
{
  if (c >= '0' && c <= '9')
    return static_cast<int>(c - '0');
  // Setting bit 0x20 folds upper case onto lower: 'B' becomes 'b' and gives 11. The caller must
  // have checked isHexDigit.
  return static_cast<int>((c | 0x20) - 'a' + 10);
}

// "%XX" and "%UXXXX" in a key or section name.
QString unescapedKey(const QByteArray& raw)
{
  const QString key = QString::fromUtf8(raw).trimmed();
  QString result;
  for (qsizetype i = 0; i < key.size(); ++i) {
    const QChar c = key.at(i);
    if (c == u'%' && i + 2 < key.size() && key.at(i + 1) == u'U') {
      bool ok = false;
      const uint code = key.mid(i + 2, 4).toUInt(&ok, 16);
      // Four digits must really be there; otherwise the % is kept as an ordinary character.
      if (ok && i + 5 < key.size()) {
        result += QChar(static_cast<char16_t>(code));
        i += 5;
        continue;
      }
    } else if (c == u'%' && i + 2 < key.size() && isHexDigit(key.at(i + 1).unicode()) &&
               isHexDigit(key.at(i + 2).unicode())) {
      result += QChar(static_cast<char16_t>(hexValue(key.at(i + 1).unicode()) * 16 + hexValue(key.at(i + 2).unicode())));
      i += 2;
      continue;
    }
    result += c;
  }
  return result;
}

// A value's text with its quotes and escapes undone; a comma outside quotes makes it a list,
// which is no value of ours.
bool unescapedValue(const QString& raw, QString& value)
{
  // When the result is false, `value` may hold the part read before the comma, and must not be
  // used.
  value.clear();
  bool quoted = false;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char32_t c = raw.at(i).unicode();
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ';') {
      break;
    } else if (!quoted && c == ',') {
      // Escapes are undone inside and outside quotes alike, while ; and , count only outside them.
      // A backslash that ends the value stands for itself.
      return false;
    } else if (c == '\\' && i + 1 < raw.size()) {
      const char32_t e = raw.at(++i).unicode();
      switch (e) {
      case 'a': value += u'\a'; break;
      case 'b': value += u'\b'; break;
      case 'f': value += u'\f'; break;
      case 'n': value += u'\n'; break;
      case 'r': value += u'\r'; break;
      case 't': value += u'\t'; break;
      case 'v': value += u'\v'; break;
      case 'x': {
        uint code = 0;
        // Takes as many hex digits as follow, not just two, and the mask keeps the last four. That
        // is why appendEscaped also escapes a hex digit that comes after an escape.
        while (i + 1 < raw.size() && isHexDigit(raw.at(i + 1).unicode()))
          code = ((code << 4) + static_cast<uint>(hexValue(raw.at(++i).unicode()))) & 0xFFFF;
        value += QChar(static_cast<char16_t>(code));
        break;
      }
      default:
        // Up to any number of octal digits: \101 gives 65, 'A'.
        if (e >= '0' && e <= '7') {
          uint code = static_cast<uint>(e - '0');
          while (i + 1 < raw.size() && raw.at(i + 1) >= u'0' && raw.at(i + 1) <= u'7')
            code = ((code << 3) + static_cast<uint>(raw.at(++i).unicode() - '0')) & 0xFFFF;
          value += QChar(static_cast<char16_t>(code));
        } else {
          value += QChar(static_cast<char16_t>(e));
        }
        break;
      }
    } else {
      value += raw.at(i);
    }
  }
  return true;
}

IniValue valueOf(const QByteArray& raw)
{
  // Holds the raw bytes, not the unescaped text, so that writing it back changes nothing in it.
  IniValue other{IniValue::Other, raw, {}};
  QString text;
  if (!unescapedValue(QString::fromUtf8(raw), text))
    return other;
  if (text.startsWith(u'@')) {
    // The prefix is 11 characters and the bracket one more, hence 12: "@ByteArray(ab)" has 14
    // characters and yields the 2 inside. Latin-1 turns each character back into one byte.
    if (text.startsWith(QLatin1String("@ByteArray(")) && text.endsWith(u')'))
      return IniValue::ofBytes(text.mid(11, text.size() - 12).toLatin1());
    if (text.startsWith(QLatin1String("@String(")) && text.endsWith(u')'))
      return IniValue::ofText(text.mid(8, text.size() - 9));
    // A doubled @ marks plain text that begins with one; format adds the extra @.
    if (text.startsWith(QLatin1String("@@")))
      return IniValue::ofText(text.mid(1));
    // The other kinds Qt writes: numbers in a stream, rectangles, sizes, points, dates.
    for (const char* kind : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point(", "@Invalid("})
      if (text.startsWith(QLatin1String(kind)) && text.endsWith(u')'))
        return other;
  }
  return IniValue::ofText(text);
}

QList<QByteArray> joinedLines(const QByteArray& contents)
{
  QList<QByteArray> lines;
  QByteArray pending;
  for (QByteArray line : contents.split('\n')) {
    if (line.endsWith('\r'))
      line.chop(1);
    // A line that ends in an odd number of backslashes goes on in the next line.
    qsizetype backslashes = 0;
    while (backslashes < line.size() && line.at(line.size() - 1 - backslashes) == '\\')
      ++backslashes;
    // An even number is made of escaped backslashes and ends the line normally: one backslash
    // continues, two do not.
    if (backslashes % 2 == 1) {
      line.chop(1);
      pending += line;
      continue;
    }
    lines << pending + line;
    pending.clear();
  }
  // Reached with text when the contents end in a continuing backslash and no newline follows.
  if (!pending.isEmpty())
    lines << pending;
  return lines;
}

void appendEscaped(QByteArray& out, const QString& text, bool bytes)
{
  bool escapeHexDigit = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    // parse trims values, so a blank at either end would be lost unless escaped. In bytes the
    // brackets of @ByteArray() protect it.
    const bool edgeBlank = !bytes && c == ' ' && (i == 0 || i == text.size() - 1);
    // Two digits are enough, since every character that gets here is below 0x100. A newline
    // followed by b becomes \x0A\x62, because \x0Ab would be read as one number.
    if ((escapeHexDigit && isHexDigit(c)) || edgeBlank || c < 0x20 || c == 0x7F || (bytes && c > 0x7F) ||
        c == ';' || c == ',' || c == '=') {
      static const char digits[] = "0123456789ABCDEF";
      out += "\\x";
      out += digits[(c >> 4) & 0xF];
      out += digits[c & 0xF];
      escapeHexDigit = true;
      continue;
    }
    escapeHexDigit = false;
    if (c == '"' || c == '\\')
      out += '\\';
    if (c < 0x80)
      out += static_cast<char>(c);
    else
      out += QString(text.at(i)).toUtf8();
  }
}

QByteArray escapedKey(const QString& key)
{
  QByteArray out;
  for (const char c : key.toUtf8()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.';
    if (plain) {
      out += c;
    } else {
      static const char digits[] = "0123456789ABCDEF";
      out += '%';
      out += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
      out += digits[static_cast<unsigned char>(c) & 0xF];
    }
  }
  return out;
}

} // namespace

IniContents IniContents::parse(const QByteArray& contents)
{
  IniContents ini;
  bool general = true;  // keys before any section head are top-level too
  for (const QByteArray& line : joinedLines(contents)) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) {
      const qsizetype close = trimmed.indexOf(']');
      // A head without its closing bracket counts as another section, so its lines are kept as
      // text.
      general = close > 0 && unescapedKey(trimmed.mid(1, close - 1)) == QLatin1String("General");
      if (!general)
        ini.otherSections += line + '\n';
      continue;
    }
    // This comes before the test for comments, so those of other sections are kept, while those
    // among the top-level keys are dropped.
    if (!general) {
      ini.otherSections += line + '\n';
      continue;
    }
    if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
      continue;
    const qsizetype equals = trimmed.indexOf('=');
    // Skips a line with no = or with nothing before it.
    if (equals <= 0)
      continue;
    const QString key = unescapedKey(trimmed.left(equals));
    if (key.isEmpty())
      continue;
    // A key that occurs twice keeps its last value.
    ini.values[key] = valueOf(trimmed.mid(equals + 1).trimmed());
  }
  return ini;
}

QByteArray IniContents::format() const
{
  QByteArray out = "[General]\n";
  for (const auto& [key, value] : values) {
    out += escapedKey(key);
    out += '=';
    switch (value.kind) {
    case IniValue::Bytes:
      out += "@ByteArray(";
      appendEscaped(out, QString::fromLatin1(value.bytes), true);
      out += ')';
      break;
    case IniValue::Text:
      // Without this, a text such as "@String(x)" would be read back as "x".
      if (value.text.startsWith(u'@'))
        out += '@';
      appendEscaped(out, value.text, false);
      break;
    case IniValue::Other: out += value.bytes; break;
    }
    out += '\n';
  }
  // The other sections must come last, since a key written after their heads would belong to them.
  if (!otherSections.isEmpty())
    out += '\n' + otherSections;
  return out;
}
