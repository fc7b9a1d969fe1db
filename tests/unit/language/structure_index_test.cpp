// The indexed names give exactly the structure that walking the list for every name gives, on
// random files of every language built from the pieces its rules react to.

#include <functional>
#include <random>

#include "language/structure_index.h"
#include "language/text_operations.h"
#include "literal_structure_names.h"
#include "structure_fixture.h"

namespace {

// The whole list: every entry in list order with its flags, its name, its occurrences and where
// its chain goes, as entry numbers.
std::string dump(const ViewSlot& slot)
{
  // Flattens the blocks into one sequence, so that an entry can be named by its position.
  // Addresses differ from one recording to the next, while positions are equal when the lists are.
  std::vector<const StructureEntry*> order;
  for (const StructureBlock* block = slot.structureList; block != nullptr; block = block->next)
    for (int32_t i = 0; i < block->count; ++i)
      order.push_back(&block->entries[i]);
  const auto number = [&](const StructureEntry* entry) {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == entry)
        return static_cast<int>(i);
    return -1;
  };
  std::string text;
  for (const StructureEntry* entry : order) {
    text += std::to_string(entry->flags) + " ";
    // A continuation entry holds only further occurrences of a name, so there is no name to read
    // from it.
    if (!entry->isContinuation())
      text.append(entry->primary.name, static_cast<size_t>(entry->nameLength));
    for (int i = 0; i < entry->count; ++i)
      text += " " + std::to_string(entry->occurrences()[i].recordNumber) + "/" +
              std::to_string(entry->occurrences()[i].flags);
    text += " -> " + std::to_string(entry->next != nullptr ? number(entry->next) : -1) + "\n";
  }
  return text;
}

// Pieces that each language's rules react to, joined at random into records.
std::vector<std::string> piecesOf(int language)
{
  std::vector<std::string> pieces = {
      "A", "AB", "A.B", "A.C", "@A", "A@B", "B_1", "XA", "AX", "_Z", "z9", "Q$", "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
      "ABCDEFGHIJKLMNOPQRSTUVWX", " ", " ", " ", "  ", "\t", "(", ")", "=", ":", ";", ",", "*", "{", "1",
  };
  // Indexed by language number; the empty first row stands for 0, which is not used, and callers
  // must pass 1 to 6.
  const std::vector<std::vector<std::string>> own = {
      {},
      {"CALL ", "BAL ", "BAS ", "DFHSTACK ", "R14,", "E,", "C,", "* ", "USING"},
      {"PROC ", "CALL ", "ENDP", "; ", "NEAR", "ENTER"},
      {"PROCEDURE ", "FUNCTION ", "procedure ", "IF", "BEGIN", ":=", "{ ", "} "},
      {"PROC", "IPROC", "CALL ", "call ", "proc", "/* ", "*/", "! ", "DCL"},
      {"int ", "static ", "char ", "void ", "#", "/* ", "*/", "// ", "if", "return", "**"},
      {"CALL ", "SUBROUTINE ", "FUNCTION ", "C ", "END", "DO "},
  };
  pieces.insert(pieces.end(), own[static_cast<size_t>(language)].begin(), own[static_cast<size_t>(language)].end());
  return pieces;
}

} // namespace

TEST_F(StructureTest, IndexedNamesRecordWhatWalkingTheListRecords)
{
  // The fixed seed gives the same files on every run, so the language and file number in a
  // failure's trace are enough to find the case again.
  std::mt19937 random(20261222);
  for (int language = 1; language <= 6; ++language) {
    const std::vector<std::string> pieces = piecesOf(language);
    for (int file = 0; file < 12; ++file) {
      std::vector<std::string> lines;
      // Between 50 and 349 records, each of 0 to 11 pieces; a count of 0 gives an empty record.
      const int records = 50 + static_cast<int>(random() % 300);
      for (int r = 0; r < records; ++r) {
        std::string line;
        const int count = static_cast<int>(random() % 12);
        for (int p = 0; p < count; ++p)
          line += pieces[random() % pieces.size()];
        lines.push_back(line.substr(0, 120));
      }
      SCOPED_TRACE("language " + std::to_string(language) + ", file " + std::to_string(file));
      UserSettings.tab = file % 3 == 0 ? 1 : 0;
      ViewSlot& slot = open(lines, language);
      // Holds a reference to the slot and reads its list at each question, so it needs no update
      // while the list grows or after it is discarded.
      LiteralNames literal(slot);
      recordStructure(slot, literal);
      // Taken as text now, because the next recording builds its list in the same slot.
      const std::string expected = dump(slot);
      StructureIndex index;
      recordStructure(slot, index);
      ASSERT_EQ(dump(slot), expected);
      // Record by record, the free functions' own index agrees with the walk too.
      const auto feed = [&](const std::function<StructureEntry*(int32_t, std::string&, StructureEntry*)>& step) {
        // Each step gets the entry that the step for the record before returned, and the first
        // gets null. Both passes must hand it on in the same way for their lists to be comparable.
        StructureEntry* previous = nullptr;
        for (size_t r = 0; r < lines.size(); ++r) {
          // A fresh copy for each step, ended with a carriage return; whatever a step does to its
          // text cannot reach the other pass.
          std::string text = lines[r] + "\r";
          previous = step(static_cast<int32_t>(r + 1), text, previous);
        }
        return dump(slot);
      };
      // Feeding record by record adds to the list in the slot, so each pass has to start from an
      // empty one.
      DiscardStructureList(slot);
      StructureRecorder walking(slot, literal);
      const std::string walked = feed([&](int32_t number, std::string& text, StructureEntry* previous) {
        return walking.structureOfRecord(number, text.data(), static_cast<int>(text.size()), previous);
      });
      DiscardStructureList(slot);
      // The same records go through the free function, which is given no names object; its list
      // must match the one the walking recorder built.
      EXPECT_EQ(feed([&](int32_t number, std::string& text, StructureEntry* previous) {
                  return structureOfRecord(slot, number, text.data(), static_cast<int>(text.size()), previous);
                }),
                walked);
      // Has to come before the next open(), which overwrites the slot with a new one and would
      // lose the only pointer to the list.
      DiscardStructureList(slot);
    }
  }
}
