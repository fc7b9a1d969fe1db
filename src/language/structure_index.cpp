#include "language/structure_index.h"

#include <cstring>

#include "language/text_operations.h"

namespace {

constexpr size_t InitialSlots = 1024;

uint32_t hashBytes(const char* text, int length)
{
  uint32_t hash = 2166136261u;
  for (int i = 0; i < length; ++i)
    hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
  return hash;
}

bool startsName(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '@';
}

// Length of the head of the `length` characters at `text`.
int headLength(const char* text, int length)
{
  int end = text[0] == '@' ? 1 : 0;
  while (end < length && joinsName(static_cast<unsigned char>(text[end])))
    ++end;
  return end;
}

const char* nameOf(const StructureEntry* entry)
{
  return entry->primary.name;
}

// Whether the name's first occurrence in the text stands apart from its neighbours; `column`
// receives that occurrence.
bool counts(const StructureEntry* entry, const char* text, int length, int& column)
{
  const int n = entry->nameLength;
  const int k = findText(nameOf(entry), n, text, length, 1);
  if (k == 0)
    return false;
  if (k > 1 && joinsName(static_cast<unsigned char>(text[k - 2])))
    return false;
  const int after = k - 1 + n;
  if (after < length && joinsName(static_cast<unsigned char>(text[after])))
    return false;
  column = k;
  return true;
}

} // namespace

StructureIndex::StructureIndex()
{
  clear();
}

void StructureIndex::clear()
{
  m_names.clear();
  m_byName.assign(InitialSlots, Slot{0, None});
  m_byHead.assign(InitialSlots, HeadSlot{0, None, None});
  m_heads = 0;
  std::memset(m_headLengths, 0, sizeof m_headLengths);
  m_lastFound = None;
}

void StructureIndex::rebuild(StructureBlock* first)
{
  clear();
  for (StructureBlock* block = first; block != nullptr; block = block->next)
    for (int32_t i = 0; i < block->count && i < StructureBlockEntries; ++i) {
      StructureEntry* entry = &block->entries[i];
      if (entry->isContinuation())
        continue;
      added(entry);
      StructureEntry* last = entry;
      while (last->next != nullptr)
        last = last->next;
      if (last != entry)
        chained(entry, last);
    }
}

uint32_t StructureIndex::findName(const char* name, int length, uint32_t hash) const
{
  const size_t mask = m_byName.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = m_byName[i];
    if (slot.name == None)
      return None;
    if (slot.hash == hash) {
      const StructureEntry* entry = m_names[slot.name].primary;
      if (entry->nameLength == length && std::memcmp(nameOf(entry), name, static_cast<size_t>(length)) == 0)
        return slot.name;
    }
  }
}

uint32_t StructureIndex::findHead(const char* head, int length, uint32_t hash) const
{
  const size_t mask = m_byHead.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const HeadSlot& slot = m_byHead[i];
    if (slot.first == None)
      return None;
    if (slot.hash == hash) {
      const Name& name = m_names[slot.first];
      if (name.headLength == length && std::memcmp(nameOf(name.primary), head, static_cast<size_t>(length)) == 0)
        return static_cast<uint32_t>(i);
    }
  }
}

void StructureIndex::insertName(uint32_t name, uint32_t hash)
{
  const size_t mask = m_byName.size() - 1;
  size_t i = hash & mask;
  while (m_byName[i].name != None)
    i = (i + 1) & mask;
  m_byName[i] = {hash, name};
}

void StructureIndex::insertHead(uint32_t name, uint32_t hash)
{
  const size_t mask = m_byHead.size() - 1;
  size_t i = hash & mask;
  while (m_byHead[i].first != None)
    i = (i + 1) & mask;
  m_byHead[i] = {hash, name, name};
  ++m_heads;
}

void StructureIndex::growNames()
{
  std::vector<Slot> old(m_byName.size() * 2, Slot{0, None});
  old.swap(m_byName);
  for (const Slot& slot : old)
    if (slot.name != None)
      insertName(slot.name, slot.hash);
}

void StructureIndex::growHeads()
{
  std::vector<HeadSlot> old(m_byHead.size() * 2, HeadSlot{0, None, None});
  old.swap(m_byHead);
  const size_t mask = m_byHead.size() - 1;
  for (const HeadSlot& slot : old)
    if (slot.first != None) {
      size_t i = slot.hash & mask;
      while (m_byHead[i].first != None)
        i = (i + 1) & mask;
      m_byHead[i] = slot;
    }
}

void StructureIndex::added(StructureEntry* primary)
{
  const int length = primary->nameLength;
  if (length < 1)
    return;
  const uint32_t hash = hashBytes(nameOf(primary), length);
  // A later entry with a name already known (a long name cut to 24 characters) is never the
  // first in list order, so nothing ever finds it.
  if (findName(nameOf(primary), length, hash) != None)
    return;
  const auto index = static_cast<uint32_t>(m_names.size());
  const int head = headLength(nameOf(primary), length);
  m_names.push_back({primary, primary, None, static_cast<uint8_t>(head)});
  if ((m_names.size()) * 2 > m_byName.size())
    growNames();
  insertName(index, hash);

  const uint32_t headHash = hashBytes(nameOf(primary), head);
  const uint32_t at = findHead(nameOf(primary), head, headHash);
  if (at != None) {
    m_names[m_byHead[at].last].nextWithHead = index;
    m_byHead[at].last = index;
    return;
  }
  if ((m_heads + 1) * 2 > m_byHead.size())
    growHeads();
  insertHead(index, headHash);
  m_headLengths[static_cast<unsigned char>(nameOf(primary)[0])] |= 1u << head;
}

void StructureIndex::chained(StructureEntry* primary, StructureEntry* continuation)
{
  uint32_t at = m_lastFound;
  if (at == None || m_names[at].primary != primary)
    at = findName(nameOf(primary), primary->nameLength, hashBytes(nameOf(primary), primary->nameLength));
  if (at != None && m_names[at].primary == primary)
    m_names[at].last = continuation;
}

StructureEntry* StructureIndex::primaryEntry(const char* name, int length)
{
  if (length < 1 || length > StructureNameSize)
    return nullptr;
  m_lastFound = findName(name, length, hashBytes(name, length));
  return m_lastFound != None ? m_names[m_lastFound].primary : nullptr;
}

StructureEntry* StructureIndex::lastInChain(StructureEntry* primary)
{
  uint32_t at = m_lastFound;
  if (at == None || m_names[at].primary != primary)
    at = findName(nameOf(primary), primary->nameLength, hashBytes(nameOf(primary), primary->nameLength));
  if (at != None && m_names[at].primary == primary)
    return m_names[at].last;
  // An entry the index does not hold: its chain is walked.
  StructureEntry* last = primary;
  while (last->next != nullptr)
    last = last->next;
  return last;
}

StructureEntry* StructureIndex::firstCountingName(const char* text, int length, int& column)
{
  uint32_t best = None;
  int p = 0;
  while (p < length && best != 0) {
    const auto c = static_cast<unsigned char>(text[p]);
    if (!startsName(c) || (p > 0 && joinsName(static_cast<unsigned char>(text[p - 1])))) {
      ++p;
      continue;
    }
    int q = c == '@' ? p + 1 : p;
    while (q < length && joinsName(static_cast<unsigned char>(text[q])))
      ++q;
    const int head = q - p;
    if (head <= StructureNameSize && ((m_headLengths[c] >> head) & 1u) != 0) {
      const uint32_t at = findHead(text + p, head, hashBytes(text + p, head));
      if (at != None)
        for (uint32_t name = m_byHead[at].first; name != None && name < best; name = m_names[name].nextWithHead)
          if (int k = 0; counts(m_names[name].primary, text, length, k)) {
            best = name;
            column = k;
            break;
          }
    }
    // Inside a run of letters, digits and '_' no name can start; after an '@' one can.
    p = c == '@' ? p + 1 : q;
  }
  return best != None ? m_names[best].primary : nullptr;
}
