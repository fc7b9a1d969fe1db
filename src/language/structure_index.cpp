/*
 * Keeps a hash table over the recorded names so that look-ups need not walk the structure list.
 * Names are numbered in the order they are added, and since rebuild follows the list, a lower
 * number means an earlier entry. A key can stand for a whole name, for the head shared by several
 * names, or for both. primaryEntry remembers what it found or where it missed, and added, chained
 * and lastInChain use that to spare a second probe. Each change to the table drops the remembered
 * miss.
 */
#include "language/structure_index.h"

#include <algorithm>
#include <cstring>

#include "language/text_operations.h"

namespace {

constexpr size_t InitialSlots = 1024;

// The hash of a text with its length in the low bits; never 0, which marks a free slot.
uint32_t tagOf(const char* text, int length)
{
  uint32_t hash = 2166136261u;
  for (int i = 0; i < length; ++i)
    hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
  // The length replaces the low five bits, so a text of 1 to 31 characters cannot get tag 0, and
  // texts of different length within that range cannot share a tag.
  return (hash & ~uint32_t{0x1F}) | static_cast<uint32_t>(length & 0x1F);
}

// Length of the head of the `length` characters at `text`.
int headLength(const char* text, int length)
{
  // A leading '@' belongs to the head: "@LOOP-1" has the head "@LOOP", length 5.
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
  // Only the first occurrence is tried: "AB" does not count in "XAB AB", because the first one
  // follows an X.
  const int k = findText(nameOf(entry), n, text, length, 1);
  if (k == 0)
    return false;
  // k counts from 1, so the character before the name is at k - 2.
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
  // Gives the table its first slots; probe needs at least one free slot to end.
  clear();
}

void StructureIndex::clear()
{
  // The table keeps the size it has: what was reserved stays reserved.
  m_names.clear();
  const size_t slots = std::max(m_tags.size(), InitialSlots);
  m_tags.assign(slots, 0);
  // Old keys may stay behind, as a key is read only where the tag is not 0.
  m_keys.resize(slots);
  m_used = 0;
  std::memset(m_headLengths, 0, sizeof m_headLengths);
  m_lastFound = None;
  m_missTag = 0;
}

void StructureIndex::reserve(size_t names)
{
  size_t slots = InitialSlots;
  // Doubling keeps the size a power of two, which the masks rely on, and leaves half the slots
  // free: 3000 names lead to 8192 slots.
  while (slots < names * 2)
    slots *= 2;
  if (slots > m_tags.size())
    grow(slots);
  m_names.reserve(names);
}

void StructureIndex::rebuild(StructureBlock* first)
{
  clear();
  for (StructureBlock* block = first; block != nullptr; block = block->next)
    for (int32_t i = 0; i < block->count && i < StructureBlockEntries; ++i) {
      StructureEntry* entry = &block->entries[i];
      // Continuations are reached through the chain of their primary entry, not as names of their
      // own.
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

size_t StructureIndex::probe(const char* text, int length, uint32_t tag) const
{
  const size_t mask = m_tags.size() - 1;
  // The hash part of the tag picks the first slot and the search steps on, wrapping at the end. It
  // ends because the table is kept at most half full.
  for (size_t i = (tag >> 5) & mask;; i = (i + 1) & mask) {
    const uint32_t at = m_tags[i];
    if (at == 0)
      return i;
    // The owner's name begins with the key's text, so comparing `length` characters works for a
    // head as well as for a whole name.
    if (at == tag && std::memcmp(nameOf(m_names[m_keys[i].owner].primary), text, static_cast<size_t>(length)) == 0)
      return i;
  }
}

void StructureIndex::grow(size_t slots)
{
  std::vector<uint32_t> oldTags(slots, 0);
  std::vector<Key> oldKeys(slots);
  oldTags.swap(m_tags);
  oldKeys.swap(m_keys);
  const size_t mask = m_tags.size() - 1;
  for (size_t k = 0; k < oldTags.size(); ++k)
    if (oldTags[k] != 0) {
      // The keys are all different, so each goes to the next free slot without comparing texts.
      size_t i = (oldTags[k] >> 5) & mask;
      while (m_tags[i] != 0)
        i = (i + 1) & mask;
      m_tags[i] = oldTags[k];
      m_keys[i] = oldKeys[k];
    }
  // The remembered free slot belonged to the old table.
  m_missTag = 0;
}

size_t StructureIndex::keyFor(const char* text, int length, uint32_t tag, uint32_t owner)
{
  size_t at = probe(text, length, tag);
  if (m_tags[at] != 0)
    return at;
  if ((m_used + 1) * 2 > m_tags.size()) {
    grow(m_tags.size() * 2);
    // Growing moved the keys, so the free slot has to be found again.
    at = probe(text, length, tag);
  }
  m_tags[at] = tag;
  m_keys[at] = {owner, None, None, None};
  ++m_used;
  m_missTag = 0;
  return at;
}

void StructureIndex::added(StructureEntry* primary)
{
  const int length = primary->nameLength;
  if (length < 1)
    return;
  const char* text = nameOf(primary);
  const uint32_t tag = tagOf(text, length);
  const auto index = static_cast<uint32_t>(m_names.size());
  // The name was looked for a moment ago: its free slot is known.
  size_t at = 0;
  // The remembered slot is good only while the table is unchanged since the miss; the size test
  // leaves growing to keyFor.
  if (m_missTag == tag && m_tags[m_missSlot] == 0 && (m_used + 1) * 2 <= m_tags.size()) {
    at = m_missSlot;
    m_tags[at] = tag;
    m_keys[at] = {index, None, None, None};
    ++m_used;
    m_missTag = 0;
  } else {
    at = probe(text, length, tag);
    // A later entry with a name already known (a long name cut to 24 characters) is never the
    // first in list order, so nothing ever finds it.
    if (m_tags[at] != 0 && m_keys[at].name != None)
      return;
    at = keyFor(text, length, tag, index);
  }
  const int head = headLength(text, length);
  m_names.push_back({primary, primary, None, static_cast<uint8_t>(head)});
  // Set before the head's key is made, since that may grow the table and move this one.
  m_keys[at].name = index;
  if (head != length)
    at = keyFor(text, head, tagOf(text, head), index);
  // The reference is taken after the last keyFor, because growing replaces the vector it points
  // into.
  Key& key = m_keys[at];
  if (key.headFirst == None) {
    key.headFirst = index;
    m_headLengths[static_cast<unsigned char>(text[0])] |= 1u << head;
  } else {
    // Appending at the end keeps the names of one head in list order, which firstCountingName
    // depends on.
    m_names[key.headLast].nextWithHead = index;
  }
  key.headLast = index;
}

void StructureIndex::chained(StructureEntry* primary, StructureEntry* continuation)
{
  uint32_t at = m_lastFound;
  if (at == None || m_names[at].primary != primary) {
    const size_t slot = probe(nameOf(primary), primary->nameLength, tagOf(nameOf(primary), primary->nameLength));
    at = m_tags[slot] != 0 ? m_keys[slot].name : None;
  }
  // An entry whose name belongs to an earlier primary is not in the index, so nothing is noted for
  // it.
  if (at != None && m_names[at].primary == primary)
    m_names[at].last = continuation;
}

StructureEntry* StructureIndex::primaryEntry(const char* name, int length)
{
  m_lastFound = None;
  m_missTag = 0;
  if (length < 1 || length > StructureNameSize)
    return nullptr;
  const uint32_t tag = tagOf(name, length);
  const size_t at = probe(name, length, tag);
  if (m_tags[at] == 0) {
    m_missSlot = at;
    m_missTag = tag;
    return nullptr;
  }
  m_lastFound = m_keys[at].name;
  // A text known only as the head of other names has a key but no name, and counts as not found.
  return m_lastFound != None ? m_names[m_lastFound].primary : nullptr;
}

StructureEntry* StructureIndex::lastInChain(StructureEntry* primary)
{
  uint32_t at = m_lastFound;
  if (at == None || m_names[at].primary != primary) {
    const size_t slot = probe(nameOf(primary), primary->nameLength, tagOf(nameOf(primary), primary->nameLength));
    at = m_tags[slot] != 0 ? m_keys[slot].name : None;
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
  // Looks for the earliest name in the list, not in the text; once name 0 counts, nothing can come
  // before it.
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
    // The length test also keeps the shift within the 32 bits of the mask.
    if (head <= StructureNameSize && ((m_headLengths[c] >> head) & 1u) != 0) {
      const size_t at = probe(text + p, head, tagOf(text + p, head));
      if (m_tags[at] != 0)
        for (uint32_t name = m_keys[at].headFirst; name != None && name < best; name = m_names[name].nextWithHead)
          if (int k = 0; counts(m_names[name].primary, text, length, k)) {
            // Later names with this head have higher numbers, so the first that counts is the best
            // one here.
            best = name;
            column = k;
            break;
          }
    }
    // Inside a run of letters, digits and '_' no name can start; after an '@' one can.
    p = c == '@' ? p + 1 : q;
  }
  // When no name counts, `column` is left as it was.
  return best != None ? m_names[best].primary : nullptr;
}
