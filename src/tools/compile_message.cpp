#include "tools/compile_message.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
  return c == ' ' || c == '\t';
}

// Reads the number that starts at `at` (digits only) and moves `at` past it; nothing when there is
// no digit there or the number is 0 or too large for a record number.
std::optional<int32_t> numberAt(std::string_view text, size_t& at)
{
  const size_t start = at;
  int64_t value = 0;
  while (at < text.size() && isDigit(text[at])) {
    value = value * 10 + (text[at] - '0');
    if (value > INT32_MAX)
      return std::nullopt;
    ++at;
  }
  if (at == start || value == 0)
    return std::nullopt;
  return static_cast<int32_t>(value);
}

// "name:line:" or "name:line:column:" where the colon at `colon` ends the name.
std::optional<CompileMessage> colonFormAt(std::string_view text, size_t colon)
{
  size_t at = colon + 1;
  const std::optional<int32_t> line = numberAt(text, at);
  if (!line || at >= text.size() || text[at] != ':')
    return std::nullopt;
  CompileMessage message{std::string(text.substr(0, colon)), *line, 0};
  size_t after = at + 1;
  if (const std::optional<int32_t> column = numberAt(text, after); column && after < text.size() && text[after] == ':')
    message.column = *column;
  return message;
}

// "name(line)" or "name(line,column)" followed by the end, a blank or a colon, where the
// parenthesis at `open` ends the name.
std::optional<CompileMessage> parenthesisFormAt(std::string_view text, size_t open)
{
  size_t at = open + 1;
  const std::optional<int32_t> line = numberAt(text, at);
  if (!line || at >= text.size())
    return std::nullopt;
  CompileMessage message{std::string(text.substr(0, open)), *line, 0};
  if (text[at] == ',') {
    ++at;
    const std::optional<int32_t> column = numberAt(text, at);
    if (!column || at >= text.size())
      return std::nullopt;
    message.column = *column;
  }
  if (text[at] != ')')
    return std::nullopt;
  ++at;
  if (at < text.size() && !isBlank(text[at]) && text[at] != ':')
    return std::nullopt;
  return message;
}

// Where a name starts once the words cc puts before the names of including files are passed:
// "In file included from a.h:3:" and, on the lines after it, "                 from b.h:2,".
std::string_view withoutLead(std::string_view text)
{
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  for (std::string_view lead : {std::string_view("In file included from "), std::string_view("from ")})
    if (text.substr(0, lead.size()) == lead)
      return text.substr(lead.size());
  return text;
}

bool sameFile(std::string_view a, std::string_view b)
{
  if (a == b)
    return true;
  struct stat first {}, second {};
  return ::stat(std::string(a).c_str(), &first) == 0 && ::stat(std::string(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace

std::optional<CompileMessage> parseCompileMessage(std::string_view text)
{
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  text = withoutLead(text);
  // The first place in the line that reads as one: a name may hold colons of its own only
  // where no number follows them, and starts with none.
  if (text.empty() || text.front() == ':')
    return std::nullopt;
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] == ':')
      if (std::optional<CompileMessage> message = colonFormAt(text, i))
        return message;
  // fpc's form; its names hold no blank, so that a "(3)" in some other line's text is not read
  // as a place.
  for (size_t i = 1; i < text.size() && !isBlank(text[i]); ++i)
    if (text[i] == '(')
      if (std::optional<CompileMessage> message = parenthesisFormAt(text, i))
        return message;
  return std::nullopt;
}

std::string compileMessagePath(std::string_view file, std::string_view folder)
{
  if (file.empty() || file.front() == '/' || folder.empty())
    return std::string(file);
  std::string path(folder);
  if (path.back() != '/')
    path += '/';
  path += file;
  return path;
}

std::optional<int> viewShowingFile(std::string_view path, std::optional<int> preferred)
{
  const auto shows = [path](int index) {
    const ViewSlot& slot = ViewSlots[index];
    return slot.inUse() && !slot.fileName().empty() && sameFile(slot.filePath(), path);
  };
  if (preferred && *preferred >= 0 && *preferred < ViewSlotCount && shows(*preferred))
    return preferred;
  std::optional<int> expand;
  for (int i = 0; i < ViewSlotCount; ++i) {
    if (!shows(i))
      continue;
    if (!ViewSlots[i].has(ExpandView))
      return i;
    if (!expand)
      expand = i;
  }
  return expand;
}

bool showMessagePlace(ViewSlot& slot, int32_t line, int32_t column)
{
  if (slot.recordCount <= 0)
    return false;
  // A message may name the line after the last, as "expected '}' at end of input" does.
  const int32_t record = std::clamp(line, 1, slot.recordCount);
  const std::optional<RecordPosition> position = LocateRecord(slot, record - 1);
  const int32_t length = position && position->record().text() != nullptr ? position->record().length() : 0;
  const int32_t lastColumn = std::clamp(length + 1, 1, 256);
  const int32_t at = std::clamp(column, 1, lastColumn);
  slot.topRecord = record;
  slot.markRecord = slot.markEndRecord = record;
  slot.markColumn = slot.markEndColumn = at;
  slot.set(AreaMarked, false);
  return true;
}
