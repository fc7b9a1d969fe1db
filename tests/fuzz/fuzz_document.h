#pragma once
// A document of random bytes in view slot 0, as opening a file would leave it: the bytes in an
// exact-size heap block (so that a read past them is caught), the records indexed, the view at
// the top. Everything it or the code under test allocated is freed when it goes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "document/view_slot.h"

// A property the code under test must keep; a broken one names itself and stops the run.
#define FUZZ_CHECK(holds)                                                              \
  do {                                                                                 \
    if (!(holds)) {                                                                    \
      std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #holds); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (false)

class FuzzDocument {
public:
  FuzzDocument(const uint8_t* data, size_t size, int language) : m_buffer(new char[size == 0 ? 1 : size])
  {
    if (size > 0)
      std::memcpy(m_buffer.get(), data, size);
    resetViewSlots();
    ViewSlot& slot = ViewSlots[0];
    slot = ViewSlot{};
    slot.client = m_buffer.get();
    slot.buffer = m_buffer.get();
    slot.fileSize = static_cast<int64_t>(size);
    m_ok = buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount);
    slot.language = language;
    slot.topRecord = 1;
    slot.markRecord = -1;
    slot.markColumn = 1;
  }
  FuzzDocument(const FuzzDocument&) = delete;
  FuzzDocument& operator=(const FuzzDocument&) = delete;
  ~FuzzDocument()
  {
    ViewSlot& slot = ViewSlots[0];
    DiscardStructureList(slot);
    RecordBlock::freeChain(slot.firstBlock);
    EditPoolBlock::freeChain(slot.editPool);
    slot.freeFileName();
    resetViewSlots();
  }

  bool ok() const { return m_ok; }
  ViewSlot& slot() const { return ViewSlots[0]; }

  // The text of record `index` (from 0) as the index holds it now; empty past the last one.
  std::string_view record(int64_t index) const
  {
    const std::optional<RecordPosition> position = LocateRecord(slot(), index);
    if (!position || position->record().text() == nullptr)
      return {};
    const SourceRecord& r = position->record();
    return {r.text(), static_cast<size_t>(r.length())};
  }

private:
  std::unique_ptr<char[]> m_buffer;
  bool m_ok = false;
};
