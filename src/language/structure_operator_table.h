#pragma once
// The structure operators that the structure recorder looks for, per language.

#include <array>
#include <cstddef>
#include <cstdint>

namespace StructureFlag {
constexpr uint8_t Definition = 0x01;     // the name found is a procedure definition
constexpr uint8_t Call = 0x02;           // the name found is called
constexpr uint8_t NameBefore = 0x04;     // the name stands before the operator
constexpr uint8_t NameAfter = 0x08;      // documentation only: rows without NameBefore read so
constexpr uint8_t NameColon = 0x10;      // the name before the operator ends with a colon
constexpr uint8_t SecondOperand = 0x20;  // the name is the operand after the first comma
}  // namespace StructureFlag

constexpr int StructureOperatorTextSize = 12;
constexpr int StructureOperatorRows = 64;

struct StructureOperator {
  int16_t language = 0;  // -1 marks the end
  uint8_t flags = 0;
  int16_t length = 0;    // characters of `text` matched
  char text[StructureOperatorTextSize] = {};  // not terminated
};

struct StructureOperatorTableRecord {
  std::array<StructureOperator, StructureOperatorRows> rows{};
  int32_t count = 0;  // rows before the end marker

  // Rows a reader walks: up to the count or the end marker, whichever comes first.
  int usableRows() const;
};

extern StructureOperatorTableRecord StructureOperatorTable;

// Puts back the 18 built-in rows and the end marker.
void resetStructureOperatorTable();
