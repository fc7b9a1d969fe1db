#pragma once
// A view in slot 0 (as the locate tests open one) whose structure list is freed after each test,
// and readable forms of the list and of the dialog's items.

#include <cstring>
#include <string>
#include <vector>

#include "language/structure_item.h"
#include "language/structure_recorder.h"
#include "language/structure_walk.h"
#include "locate_fixture.h"

class StructureTest : public LocateTest {
protected:
  void TearDown() override
  {
    DiscardStructureList(ViewSlots[0]);
    LocateTest::TearDown();
  }

  // Records the structure of the lines in the language.
  ViewSlot& recorded(const std::vector<std::string>& lines, int language)
  {
    ViewSlot& slot = open(lines, language);
    recordStructure(slot);
    return slot;
  }

  // The dialog's items as they print, without the line end.
  static std::vector<std::string> shown(const ViewSlot& slot)
  {
    std::vector<std::string> texts;
    for (const StructureItem& item : structureItems(slot)) {
      std::string line = structurePrintLine(item);
      texts.push_back(line.substr(0, line.size() - 2));
    }
    return texts;
  }

  // Every primary entry in list order: its name, '*' when it is in the structure, then each
  // occurrence as its record number and D, C or L for definition, call or label.
  static std::vector<std::string> entries(const ViewSlot& slot)
  {
    std::vector<std::string> all;
    forEachPrimaryEntry(slot.structureList, [&](const StructureEntry& entry) {
      std::string text(entry.primary.name, static_cast<size_t>(entry.nameLength));
      text += entry.inStructure() ? "*:" : ":";
      forEachOccurrence(entry, [&](const Occurrence& occurrence) {
        text += " " + std::to_string(occurrence.recordNumber);
        if (occurrence.flags & OccurrenceFlag::AsDefinition)
          text += "D";
        if (occurrence.flags & OccurrenceFlag::AsCall)
          text += "C";
        if (occurrence.flags & OccurrenceFlag::AsLabel)
          text += "L";
        return true;
      });
      all.push_back(text);
      return true;
    });
    return all;
  }
};
