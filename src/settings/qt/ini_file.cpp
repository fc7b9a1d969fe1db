#include "settings/qt/ini_file.h"

#include <utility>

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

// A key as Qt reads it: the bytes are UTF-8, "%XX" is the character XX (0 to FF) and "%UXXXX"
// any other, a backslash stands for the "/" of a group.
QString unescapedKey(const QByteArray& raw)
{
  bool plain = true;
  for (const char c : raw)
    plain = plain && c > ' ' && c < 0x7F && c != '%' && c != '\\';
  if (plain)
    return QString::fromLatin1(raw);
  const QString key = QString::fromUtf8(raw).trimmed();
  QString result;
  for (qsizetype i = 0; i < key.size(); ++i) {
    const QChar c = key.at(i);
    if (c == u'\\') {
      result += u'/';
      continue;
    }
    if (c == u'%' && i + 1 < key.size()) {
      const qsizetype first = key.at(i + 1) == u'U' ? i + 2 : i + 1;
      const qsizetype digits = key.at(i + 1) == u'U' ? 4 : 2;
      bool ok = first + digits <= key.size();
      for (qsizetype d = first; ok && d < first + digits; ++d)
        ok = isHexDigit(key.at(d).unicode());
      if (ok) {
        uint code = 0;
        for (qsizetype d = first; d < first + digits; ++d)
          code = code * 16 + static_cast<uint>(hexValue(key.at(d).unicode()));
        result += QChar(static_cast<char16_t>(code));
        i = first + digits - 1;
        continue;
      }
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

// A key as Qt writes it, so that Qt and we read it back the same.
QByteArray escapedKey(const QString& key)
{
  static const char digits[] = "0123456789ABCDEF";
  QByteArray out;
  for (const QChar qc : key) {
    const char16_t c = qc.unicode();
    if (c == u'/') {
      out += '\\';
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.') {
      out += static_cast<char>(c);
    } else if (c <= 0xFF) {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 0xF];
    } else {
      out += "%U";
      for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(c >> shift) & 0xF];
    }
  }
  return out;
}

QByteArray formattedValue(const IniValue& value)
{
  QByteArray out;
  switch (value.kind) {
  case IniValue::Bytes:
    out += "@ByteArray(";
    appendEscaped(out, QString::fromLatin1(value.bytes), true);
    out += ')';
    break;
  case IniValue::Text:
    if (value.text.startsWith(u'@'))
      out += '@';
    appendEscaped(out, value.text, false);
    break;
  case IniValue::Other: out += value.bytes; break;
  }
  return out;
}

// Where the physical line starting at `from` ends, and how long its line end is: a line ends at
// LF, CR LF or a lone CR, as Qt reads it.
std::pair<qsizetype, qsizetype> lineEnd(const QByteArray& contents, qsizetype from)
{
  const char* data = contents.constData();
  for (qsizetype i = from; i < contents.size(); ++i) {
    if (data[i] == '\n')
      return {i, 1};
    if (data[i] == '\r')
      return {i, i + 1 < contents.size() && data[i + 1] == '\n' ? 2 : 1};
  }
  return {contents.size(), 0};
}

bool endsInOddBackslashes(const QByteArray& line)
{
  qsizetype backslashes = 0;
  while (backslashes < line.size() && line.at(line.size() - 1 - backslashes) == '\\')
    ++backslashes;
  return backslashes % 2 == 1;
}

} // namespace

IniContents IniContents::parse(const QByteArray& contents)
{
  IniContents ini;
  bool topLevel = true;  // keys before any section head are top-level too
  qsizetype at = 0;
  while (at < contents.size()) {
    // A line that ends in an odd number of backslashes goes on in the next line.
    Line line;
    QByteArray joined;
    for (;;) {
      const auto [end, endLength] = lineEnd(contents, at);
      const QByteArray piece = contents.mid(at, end - at);
      line.text += piece;
      at = end + endLength;
      if (endLength > 0 && endsInOddBackslashes(piece) && at < contents.size()) {
        line.text += contents.mid(end, endLength);
        joined += piece.chopped(1);
        continue;
      }
      joined += piece;
      // Shared, not one allocation a line.
      static const QByteArray lf("\n"), crLf("\r\n"), cr("\r");
      if (endLength > 0)
        line.end = endLength == 2 ? crLf : contents.at(end) == '\n' ? lf : cr;
      break;
    }
    const qsizetype index = static_cast<qsizetype>(ini.m_lines.size());
    const QByteArray trimmed = joined.trimmed();
    if (trimmed.startsWith('[')) {
      const qsizetype close = trimmed.indexOf(']');
      topLevel = close > 0 && trimmed.mid(1, close - 1).trimmed().compare("general", Qt::CaseInsensitive) == 0;
      if (topLevel)
        ini.m_lastTopLevel = index;
    } else if (topLevel && !trimmed.isEmpty() && !trimmed.startsWith(';') && !trimmed.startsWith('#')) {
      const qsizetype equals = trimmed.indexOf('=');
      const QString key = equals > 0 ? unescapedKey(trimmed.left(equals)) : QString();
      if (!key.isEmpty()) {
        line.key = key;
        line.value = trimmed.mid(equals + 1).trimmed();
        ini.m_lastTopLevel = index;
      }
    }
    ini.m_lines.push_back(std::move(line));
  }
  return ini;
}

QByteArray IniContents::format() const
{
  qsizetype size = 0;
  for (const Line& line : m_lines)
    size += line.text.size() + line.end.size();
  QByteArray out;
  out.reserve(size);
  for (const Line& line : m_lines) {
    out += line.text;
    out += line.end;
  }
  return out;
}

std::optional<IniValue> IniContents::find(const QString& key) const
{
  // The program looks up a few dozen keys: a walk through the lines costs less than a table
  // of every key of a large file would.
  for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line)
    if (line->key == key)
      return valueOf(line->value);
  return std::nullopt;
}

void IniContents::set(const QString& key, const IniValue& given)
{
  const QByteArray value = formattedValue(given);
  const QByteArray text = escapedKey(key) + '=' + value;
  qsizetype first = -1;
  for (qsizetype i = 0; i < static_cast<qsizetype>(m_lines.size()); ++i) {
    if (m_lines[i].key != key)
      continue;
    if (first < 0) {
      first = i;
      m_lines[i].text = text;
      m_lines[i].value = value;
      continue;
    }
    // Qt would read the last of them: the one we set stands alone.
    m_lines.erase(m_lines.begin() + i);
    if (m_lastTopLevel >= i)
      --m_lastTopLevel;
    --i;
  }
  if (first >= 0)
    return;
  if (m_lastTopLevel < 0) {
    // A section of our own at the top, set apart from what follows by a blank line as Qt does.
    const bool more = !m_lines.empty();
    std::vector<Line> lines{{"[General]", "\n", {}, {}}, {text, "\n", key, value}};
    if (more)
      lines.push_back({{}, "\n", {}, {}});
    m_lines.insert(m_lines.begin(), lines.begin(), lines.end());
    m_lastTopLevel = 1;
    return;
  }
  Line& after = m_lines[static_cast<size_t>(m_lastTopLevel)];
  if (after.end.isEmpty())
    after.end = "\n";
  const QByteArray end = after.end;
  m_lines.insert(m_lines.begin() + m_lastTopLevel + 1, Line{text, end, key, value});
  ++m_lastTopLevel;
}
