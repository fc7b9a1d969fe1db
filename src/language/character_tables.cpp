/*
 * Builds both tables at compile time and translates text through the first. Each is indexed by an
 * unsigned byte, so no char value falls outside its 256 entries.
 */
#include "language/character_tables.h"

#include <array>

namespace {

constexpr std::array<unsigned char, 256> makeUpperCaseTable()
{
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (c == 0)
      table[c] = 0;
    else if (c < 32 || c >= 126)
      table[c] = ' ';
    else if (c >= 'a' && c <= 'z')
      table[c] = static_cast<unsigned char>(c - 'a' + 'A');
    else
      table[c] = static_cast<unsigned char>(c);  // 32-96 and { | }
  }
  return table;
}

constexpr std::array<unsigned char, 256> makeWordCharTable()
{
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '@' || c == '_') ? 1 : 0;
  return table;
}

} // namespace

// With constinit a table that needed run-time building would not compile, so static initialisers
// elsewhere can already read it.
constinit const std::array<unsigned char, 256> UpperCaseTable = makeUpperCaseTable();
constinit const std::array<unsigned char, 256> WordCharTable = makeWordCharTable();

int upperCaseCopy(const char* source, int sourceLength, char* destination, int destinationSize)
{
  const int count = sourceLength < destinationSize ? sourceLength : destinationSize;
  for (int i = 0; i < count; ++i)
    destination[i] = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(source[i])]);
  // A negative size copies nothing and gives 0; 5 characters with room for 3 give 3.
  return count > 0 ? count : 0;
}
