/*
 * Maps a file name to a language number through a comma-separated list of types held in a fixed
 * array. languageOfOpenedFile upper-cases a copy of the name, languageOfFile cuts out the type,
 * and findListElement turns its place in the list into the number. The order of the list therefore
 * decides the numbers.
 */
#include "language/file_type_list.h"

#include <cstring>
#include <string>

namespace {
constexpr char BuiltInFileTypes[] = "A37,ASM,PAS,(PLS,PLX),(C,CPP,H),FOR,";
}

char FileTypeList[FileTypeListSize];

void resetFileTypeList()
{
  // Clearing first removes the tail of a longer list that was there before; the copy leaves out
  // the literal's NUL.
  std::memset(FileTypeList, 0, sizeof FileTypeList);
  std::memcpy(FileTypeList, BuiltInFileTypes, sizeof BuiltInFileTypes - 1);
}

// The built-in list is in force from the start of the program.
static const bool fileTypeListReady = (resetFileTypeList(), true);

int findListElement(const char* text, int startColumn, int length, const char* list, int listLength)
{
  if (text == nullptr || list == nullptr || startColumn < 1 || length < 0 || listLength <= 0)
    return 0;
  const char* wanted = text + (startColumn - 1);
  int number = 0;
  bool inGroup = false;
  int pos = 0;
  while (pos < listLength) {
    // An element counts only when a comma ends it, so the NUL padding after the last comma ends
    // the search.
    const void* found = std::memchr(list + pos, ',', static_cast<size_t>(listLength - pos));
    if (found == nullptr)
      return 0;
    const int comma = static_cast<int>(static_cast<const char*>(found) - list);
    // Members after the first keep the group's number: in the built-in list PLS and PLX both give
    // 4, C, CPP and H give 5, and FOR gives 6.
    if (!inGroup)
      ++number;
    int start = pos;
    if (list[start] == '(' && start < comma) {
      inGroup = true;
      ++start;
    }
    int end = comma;
    if (inGroup) {
      const void* close = std::memchr(list + start, ')', static_cast<size_t>(comma - start));
      if (close != nullptr) {
        end = static_cast<int>(static_cast<const char*>(close) - list);
        inGroup = false;
      }
    }
    if (end - start == length && std::memcmp(list + start, wanted, static_cast<size_t>(length)) == 0)
      return number;
    pos = comma + 1;
  }
  return 0;
}

int languageOfFile(std::string_view fileName)
{
  const size_t slash = fileName.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  // The first dot decides, so "a.b.c" has the type "b.c", which matches no built-in element.
  const size_t dot = base.find('.');
  if (dot == std::string_view::npos)
    return LanguageNone;
  std::string_view type = base.substr(dot + 1);
  return findListElement(type.data(), 1, static_cast<int>(type.size()), FileTypeList, FileTypeListSize);
}

std::string upperCasedFileName(std::string_view name)
{
  std::string copy(name);
  for (char& c : copy) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z')
      c = static_cast<char>(byte - 'a' + 'A');
    else if (byte < 0x20 || byte == '~' || byte >= 127)
      c = ' ';
  }
  return copy;
}

int languageOfOpenedFile(std::string_view fileName)
{
  return languageOfFile(upperCasedFileName(fileName));
}
