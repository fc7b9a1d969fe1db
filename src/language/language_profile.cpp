#include "language/language_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "language/colour_names.h"
#include "language/comment_delimiters.h"
#include "language/file_type_list.h"
#include "language/keyword_table.h"
#include "language/structure_operator_table.h"
#include "language/type_word_list.h"

ProfileWindowRecord ProfileWindow;
constinit char TransferProgramName[TransferProgramNameSize] = "HOSTXFR";

void resetLanguageProfile()
{
  ProfileWindow = ProfileWindowRecord{};
  std::memset(TransferProgramName, 0, sizeof TransferProgramName);
  std::memcpy(TransferProgramName, "HOSTXFR", 7);
}

namespace {

constexpr int LineChunk = 79;
constexpr int KeywordRowLimit = KeywordTableRows - 1;
constexpr int ColourNameLimit = 32;
constexpr int32_t ColourBlackIndex = -1;
constexpr int32_t ColourDefaultIndex = -3;

// The file, served in the chunks a line reader of 80 bytes hands out: at most 79 characters,
// the line end (LF, with a CR before it) included; the rest of a longer line is the next chunk.
class ChunkReader {
public:
  ChunkReader(const char* data, size_t size) : m_data(data), m_size(size) {}

  bool next(std::string_view& line)
  {
    if (m_pos >= m_size)
      return false;
    const size_t room = m_size - m_pos < LineChunk ? m_size - m_pos : LineChunk;
    const void* lf = std::memchr(m_data + m_pos, '\n', room);
    const size_t length = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - (m_data + m_pos)) + 1 : room;
    line = std::string_view(m_data + m_pos, length);
    m_pos += length;
    return true;
  }

private:
  const char* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

bool startsWith(std::string_view line, std::string_view key)
{
  return line.size() >= key.size() && line.compare(0, key.size(), key) == 0;
}

// Copies the value into a fixed field, padding with NULs; what follows the value on the line
// (a closing quote, the line end) comes along up to the field's size.
void copyValue(std::string_view value, char* field, size_t size)
{
  const size_t n = value.size() < size ? value.size() : size;
  std::memset(field, 0, size);
  std::memcpy(field, value.data(), n);
}

// A standard decimal conversion within the line: blanks skipped, optional sign, digits.
int32_t decimalAt(std::string_view line, size_t pos)
{
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
    ++pos;
  bool negative = false;
  if (pos < line.size() && (line[pos] == '+' || line[pos] == '-'))
    negative = line[pos++] == '-';
  int64_t value = 0;
  while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
    value = value * 10 + (line[pos++] - '0');
    if (value > INT32_MAX)
      value = int64_t{INT32_MAX} + 1;
  }
  value = negative ? -value : value;
  if (value > INT32_MAX)
    return INT32_MAX;
  if (value < INT32_MIN)
    return INT32_MIN;
  return static_cast<int32_t>(value);
}

void readWindow(std::string_view line, size_t valueStart)
{
  int32_t numbers[4] = {};
  size_t start = valueStart;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      // The next number follows a comma within the 12 characters from the previous one's start.
      const size_t window = line.size() - start < 12 ? line.size() - start : 12;
      const size_t comma = line.substr(start, window).find(',');
      if (comma == std::string_view::npos)
        return;  // fewer than four numbers: the line is not used
      start += comma + 1;
    }
    numbers[i] = decimalAt(line, start);
  }
  ProfileWindow.set = true;
  ProfileWindow.x = numbers[0];
  ProfileWindow.y = numbers[1];
  ProfileWindow.width = numbers[2];
  ProfileWindow.height = numbers[3];
  ProfileWindow.childWidth = static_cast<int32_t>(int64_t{numbers[2]} * 4 / 5);
  ProfileWindow.childHeight = static_cast<int32_t>(int64_t{numbers[3]} * 3 / 4);
}

// The name ends at its closing quote; a name left unclosed ends at the line end, which is not
// part of it (no program is named with a line end, and it would push a 7-character name out).
void readTransferProgram(std::string_view value)
{
  const size_t quote = value.find('"');
  std::string_view name = quote == std::string_view::npos ? value : value.substr(0, quote);
  if (quote == std::string_view::npos)
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
      name.remove_suffix(1);
  // A longer name would be cut into another program's name: keep the one in force.
  if (name.size() > TransferProgramNameSize - 1)
    return;
  copyValue(name, TransferProgramName, TransferProgramNameSize);
}

int languageOfType(std::string_view type)
{
  return findListElement(type.data(), 1, static_cast<int>(type.size()), FileTypeList, FileTypeListSize);
}

bool endsColourName(char c)
{
  return c == ' ' || c == ',' || c == ')' || c == '\r' || c == '\n';
}

// A colour name from `pos`: up to a blank, comma, ")", CR or LF within 32 characters. Returns the
// position of the character that ended it, or npos when the line or the 32 characters ran out.
size_t colourName(std::string_view line, size_t pos, int32_t& colour)
{
  size_t end = pos;
  while (end < line.size() && end - pos < ColourNameLimit && !endsColourName(line[end]))
    ++end;
  if (const auto index = colourOfName(line.data() + pos, static_cast<int>(end - pos)); index && end > pos)
    colour = *index;
  return end < line.size() && endsColourName(line[end]) ? end : std::string_view::npos;
}

// 'type,keyword,COLOUR,' or 'type,keyword,(TEXT,BACK)U'. A row the format does not provide for
// (no second comma, a one-name colour without its comma) is skipped.
bool readKeywordRow(std::string_view line, KeywordEntry& row)
{
  const size_t first = line.find(',');
  if (first == std::string_view::npos)
    return false;
  const size_t second = line.find(',', first + 1);
  if (second == std::string_view::npos)
    return false;
  KeywordEntry entry{};
  entry.language = languageOfType(line.substr(0, first));
  const std::string_view keyword = line.substr(first + 1, second - first - 1);
  // The length never counts more characters than are stored, so no search reads past them.
  const size_t stored = keyword.size() < 12 ? keyword.size() : 12;
  std::memcpy(entry.text, keyword.data(), stored);
  entry.length = static_cast<int32_t>(stored);
  entry.textColour = ColourBlackIndex;
  entry.backColour = ColourDefaultIndex;
  entry.attributes = 0;
  size_t pos = second + 1;
  if (pos < line.size() && line[pos] == '(') {
    size_t end = colourName(line, pos + 1, entry.textColour);
    if (end != std::string_view::npos && line[end] == ',')
      end = colourName(line, end + 1, entry.backColour);
    if (end != std::string_view::npos && line[end] == ')' && end + 1 < line.size() && line[end + 1] == 'U')
      entry.attributes |= KeywordUnderscored;
  } else {
    int32_t colour = ColourBlackIndex;
    const size_t end = colourName(line, pos, colour);
    if (end == std::string_view::npos || line[end] != ',')
      return false;
    entry.textColour = colour;
  }
  row = entry;
  return true;
}

// 'type,<P:2 TEXT': flags at fixed places after the comma, one separator, then the operator.
bool readOperatorRow(std::string_view line, StructureOperator& row)
{
  const size_t comma = line.find(',');
  if (comma == std::string_view::npos)
    return false;
  StructureOperator entry{};
  entry.language = static_cast<int16_t>(languageOfType(line.substr(0, comma)));
  entry.flags = 0;
  size_t pos = comma + 1;
  const auto at = [&](size_t p) { return p < line.size() ? line[p] : '\0'; };
  if (at(pos) == '<')
    entry.flags |= StructureFlag::NameBefore;
  else if (at(pos) == '>')
    entry.flags |= StructureFlag::NameAfter;
  if (at(pos + 1) == 'P')
    entry.flags |= StructureFlag::Definition;
  else if (at(pos + 1) == 'C')
    entry.flags |= StructureFlag::Call;
  pos += 2;
  if (at(pos) == ':') {
    entry.flags |= StructureFlag::NameColon;
    ++pos;
  }
  if (at(pos) == '2') {
    entry.flags |= StructureFlag::SecondOperand;
    ++pos;
  }
  ++pos;  // the separator
  size_t end = pos;
  while (end < line.size() && line[end] != ' ' && line[end] != '\r' && line[end] != '\n')
    ++end;
  // An empty operator would match everywhere: the row is not usable.
  if (pos >= line.size() || end == pos)
    return false;
  const size_t count = end - pos;
  const size_t stored = count < StructureOperatorTextSize ? count : StructureOperatorTextSize;
  std::memcpy(entry.text, line.data() + pos, stored);
  entry.length = static_cast<int16_t>(stored);
  row = entry;
  return true;
}

// Reads section rows up to ".END", the end of the file or the row limit; comment rows begin "*".
template <typename Row, typename Parse>
int readSection(ChunkReader& reader, Row* rows, int limit, Parse parse)
{
  int count = 0;
  std::string_view line;
  while (count < limit && reader.next(line)) {
    if (startsWith(line, ".END"))
      break;
    if (!line.empty() && line[0] == '*')
      continue;
    if (parse(line, rows[count]))
      ++count;
  }
  return count;
}

void readKeywordSection(ChunkReader& reader)
{
  KeywordTableRecord table{};
  const int count = readSection(reader, table.rows.data(), KeywordRowLimit, readKeywordRow);
  KeywordEntry& marker = table.rows[static_cast<size_t>(count)];
  marker = KeywordEntry{};
  marker.language = -1;
  marker.length = -1;
  marker.textColour = 14;  // BROWN
  marker.backColour = ColourDefaultIndex;
  marker.text[0] = ' ';
  table.count = count;
  KeywordTable = table;
}

void readOperatorSection(ChunkReader& reader)
{
  StructureOperatorTableRecord table{};
  const int count = readSection(reader, table.rows.data(), StructureOperatorRows, readOperatorRow);
  if (count < StructureOperatorRows)
    table.rows[static_cast<size_t>(count)].language = -1;
  table.count = count;
  StructureOperatorTable = table;
}

// The setting a line begins with: the first character, and for two keys one more, choose it.
std::string_view settingKey(std::string_view line)
{
  if (line.empty())
    return {};
  std::string_view key;
  switch (line[0]) {
  case 'C':
    if (line.size() > 8)
      key = line[8] == 's' ? "Comment_start" : line[8] == 'e' ? "Comment_end" : "";
    break;
  case 'F': key = "File_type"; break;
  case 'L':
    if (line.size() > 9)
      key = line[9] == 'c' ? "Language_colour" : line[9] == 'o' ? "Language_operator" : "";
    break;
  case 'P': key = "Precedent_C"; break;
  case 'T': key = "Transfer_pgm"; break;
  case 'W': key = "Window"; break;
  default: break;
  }
  return !key.empty() && startsWith(line, key) ? key : std::string_view{};
}

} // namespace

void readLanguageProfile(const char* data, size_t size)
{
  if (data == nullptr)
    return;
  ChunkReader reader(data, size);
  std::string_view line;
  while (reader.next(line)) {
    const std::string_view key = settingKey(line);
    if (key.empty())
      continue;
    if (key == "Language_colour") {
      readKeywordSection(reader);
      continue;
    }
    if (key == "Language_operator") {
      readOperatorSection(reader);
      continue;
    }
    // The value starts at the third character after the key; a line that ends before is unused.
    const size_t valueStart = key.size() + 2;
    if (valueStart > line.size())
      continue;
    const std::string_view value = line.substr(valueStart);
    if (key == "Comment_start")
      copyValue(value, CommentDelimiters, CommentDelimitersSize / 2);
    else if (key == "Comment_end")
      copyValue(value, CommentDelimiters + CommentDelimitersSize / 2, CommentDelimitersSize / 2);
    else if (key == "File_type")
      copyValue(value, FileTypeList, FileTypeListSize);
    else if (key == "Precedent_C")
      copyValue(value, TypeWordList, TypeWordListSize);
    else if (key == "Transfer_pgm")
      readTransferProgram(value);
    else if (key == "Window")
      readWindow(line, valueStart);
  }
}

bool loadLanguageProfile(const std::string& fileName)
{
  // Only a regular file is a profile: a named pipe would hold up the start in open() until
  // something writes to it, and a device such as /dev/zero would be read without end. The open
  // does not wait even if the name is swapped for such a file after the look.
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return false;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  std::vector<char> bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0)
      break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  readLanguageProfile(bytes.data(), bytes.size());
  return true;
}
