#pragma once
// The items of a cross-reference list: for each record listed, its number and a copy of the
// bytes it shows, kept as they were when the list was made whatever later happens to the view.
// A list may hold millions of items, so none has a heap block of its own: the bytes of many
// items lie one after another in the store of a segment, each item a small fixed entry beside
// them, and the segments of several searches are joined without copying anything. An item's
// text ("%5.5d " and its bytes) is made only when it is asked for.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/text_encoding.h"

// An item shows this many characters of its record after the number.
constexpr int XrefRecordCharacters = 80;

// The bytes of the first 80 columns of a record as `encoding` shows its characters: 80 bytes at
// most in a one-byte encoding, the whole characters that fit in 80 columns in UTF-8.
int xrefShownBytes(const char* text, int length, TextEncoding encoding);

// "%5.5hd " of the record number, the width a minimum so that larger numbers show whole, then
// the record's first 80 characters.
std::string xrefItemText(int32_t recordNumber, const char* text, int length,
                         TextEncoding encoding = TextEncoding::Cp437);

// The record number an item starts with (its digits before the blank), or nothing.
std::optional<int32_t> xrefItemRecordNumber(std::string_view item);

// One item as the list hands it out: the bytes stay in the list's store.
struct XrefItem {
  int32_t recordNumber;   // from 1, whole however large
  std::string_view bytes;  // the record's first XrefRecordCharacters characters

  // The record number, zero-padded to five digits, a blank, then the bytes.
  std::string text() const;
};

class XrefItems {
public:
  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }

  // Item `index` (from 0, below size()).
  XrefItem operator[](size_t index) const;
  int32_t recordNumber(size_t index) const { return (*this)[index].recordNumber; }
  std::string_view bytes(size_t index) const { return (*this)[index].bytes; }
  std::string text(size_t index) const { return (*this)[index].text(); }

  // Adds an item after the others, copying the first XrefRecordCharacters characters of `text`.
  void add(int32_t recordNumber, const char* text, int length, TextEncoding encoding = TextEncoding::Cp437);
  // Moves the items of `later`, which follow these in record order, to the end of these.
  void append(XrefItems&& later);

  // The most bytes a segment's store holds before the next item begins a segment of its own (an
  // item longer than that has one to itself); 0 keeps the default. Tests make segments small.
  static void setSegmentBytes(size_t bytes);

private:
  struct Entry {
    int32_t recordNumber;
    uint32_t end;  // where the item's bytes end in its segment's store; they begin where the
                   // previous item's end
  };
  struct Segment {
    std::vector<char> bytes;
    std::vector<Entry> entries;
  };

  std::vector<Segment> m_segments;
  std::vector<size_t> m_starts;  // the index of each segment's first item
  size_t m_size = 0;
};
