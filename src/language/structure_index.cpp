#include "language/structure_index.h"

#include <algorithm>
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
  m_keys.assign(InitialSlots, Key{0, None, None, None, None, 0});
  clear();
}

void StructureIndex::clear()
{
  // The table keeps the size it has: what was reserved stays reserved.
  m_names.clear();
  m_keys.assign(std::max(m_keys.size(), InitialSlots), Key{0, None, None, None, None, 0});
  m_used = 0;
  std::memset(m_headLengths, 0, sizeof m_headLengths);
  m_lastFound = None;
  m_missLength = -1;
}

void StructureIndex::reserve(size_t names)
{
  size_t slots = InitialSlots;
  while (slots < names * 2)
    slots *= 2;
  if (slots > m_keys.size())
    grow(slots);
  m_names.reserve(names);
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

size_t StructureIndex::probe(const char* text, int length, uint32_t hash) const
{
  const size_t mask = m_keys.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Key& key = m_keys[i];
    if (key.owner == None)
      return i;
    if (key.hash == hash && key.length == length &&
        std::memcmp(nameOf(m_names[key.owner].primary), text, static_cast<size_t>(length)) == 0)
      return i;
  }
}

void StructureIndex::grow(size_t slots)
{
  std::vector<Key> old(slots, Key{0, None, None, None, None, 0});
  old.swap(m_keys);
  const size_t mask = m_keys.size() - 1;
  for (const Key& key : old)
    if (key.owner != None) {
      size_t i = key.hash & mask;
      while (m_keys[i].owner != None)
        i = (i + 1) & mask;
      m_keys[i] = key;
    }
  m_missLength = -1;
}

size_t StructureIndex::keyFor(const char* text, int length, uint32_t hash, uint32_t owner)
{
  size_t at = probe(text, length, hash);
  if (m_keys[at].owner != None)
    return at;
  if ((m_used + 1) * 2 > m_keys.size()) {
    grow(m_keys.size() * 2);
    at = probe(text, length, hash);
  }
  m_keys[at] = {hash, owner, None, None, None, static_cast<uint8_t>(length)};
  ++m_used;
  m_missLength = -1;
  return at;
}

void StructureIndex::added(StructureEntry* primary)
{
  const int length = primary->nameLength;
  if (length < 1)
    return;
  const char* text = nameOf(primary);
  const uint32_t hash = hashBytes(text, length);
  const auto index = static_cast<uint32_t>(m_names.size());
  // The name was looked for a moment ago: its free slot is known.
  size_t at = 0;
  if (m_missLength == length && m_missHash == hash && m_keys[m_missSlot].owner == None &&
      (m_used + 1) * 2 <= m_keys.size()) {
    at = m_missSlot;
    m_keys[at] = {hash, index, None, None, None, static_cast<uint8_t>(length)};
    ++m_used;
    m_missLength = -1;
  } else {
    at = probe(text, length, hash);
    // A later entry with a name already known (a long name cut to 24 characters) is never the
    // first in list order, so nothing ever finds it.
    if (m_keys[at].owner != None && m_keys[at].name != None)
      return;
    at = keyFor(text, length, hash, index);
  }
  const int head = headLength(text, length);
  m_names.push_back({primary, primary, None, static_cast<uint8_t>(head)});
  m_keys[at].name = index;
  if (head != length)
    at = keyFor(text, head, hashBytes(text, head), index);
  Key& key = m_keys[at];
  if (key.headFirst == None) {
    key.headFirst = index;
    m_headLengths[static_cast<unsigned char>(text[0])] |= 1u << head;
  } else {
    m_names[key.headLast].nextWithHead = index;
  }
  key.headLast = index;
}

void StructureIndex::chained(StructureEntry* primary, StructureEntry* continuation)
{
  uint32_t at = m_lastFound;
  if (at == None || m_names[at].primary != primary) {
    const Key& key = m_keys[probe(nameOf(primary), primary->nameLength, hashBytes(nameOf(primary), primary->nameLength))];
    at = key.owner != None ? key.name : None;
  }
  if (at != None && m_names[at].primary == primary)
    m_names[at].last = continuation;
}

StructureEntry* StructureIndex::primaryEntry(const char* name, int length)
{
  m_lastFound = None;
  m_missLength = -1;
  if (length < 1 || length > StructureNameSize)
    return nullptr;
  const uint32_t hash = hashBytes(name, length);
  const size_t at = probe(name, length, hash);
  const Key& key = m_keys[at];
  if (key.owner == None) {
    m_missSlot = at;
    m_missHash = hash;
    m_missLength = length;
    return nullptr;
  }
  m_lastFound = key.name;
  return m_lastFound != None ? m_names[m_lastFound].primary : nullptr;
}

StructureEntry* StructureIndex::lastInChain(StructureEntry* primary)
{
  uint32_t at = m_lastFound;
  if (at == None || m_names[at].primary != primary) {
    const Key& key = m_keys[probe(nameOf(primary), primary->nameLength, hashBytes(nameOf(primary), primary->nameLength))];
    at = key.owner != None ? key.name : None;
  }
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
      const Key& key = m_keys[probe(text + p, head, hashBytes(text + p, head))];
      if (key.owner != None)
        for (uint32_t name = key.headFirst; name != None && name < best; name = m_names[name].nextWithHead)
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
