#include "language/xref_items.h"

#include <algorithm>
#include <cstring>

#include "language/padded_number.h"
#include "settings/record_columns.h"

namespace {

// A list's first segment holds a few kilobytes and each next one twice as much, up to a
// megabyte: a short list takes little room, a long one is never copied to grow, and the room
// left over in a list's last segment stays small beside what the list holds.
constexpr size_t FirstSegmentBytes = 4096;
constexpr size_t DefaultSegmentBytes = size_t{1} << 20;
size_t segmentBytes = DefaultSegmentBytes;

} // namespace

namespace {

// The record number, zero-padded to five digits, a blank, then `bytes`.
std::string numberedText(int32_t recordNumber, std::string_view bytes)
{
  std::string item;
  item.reserve(12 + bytes.size());
  appendPaddedNumber(item, recordNumber);
  item += ' ';
  item.append(bytes);
  return item;
}

} // namespace

int xrefShownBytes(const char* text, int length, TextEncoding encoding)
{
  const int bytes = std::clamp(length, 0, XrefRecordCharacters);
  // Text of one byte a column, ASCII above all, is cut without a look at its characters.
  if (encoding != TextEncoding::Utf8 || isAscii(text, static_cast<size_t>(std::max(length, 0))))
    return bytes;
  const RecordColumns columns(text, length, encoding);
  return std::min(length, columns.byteOfColumn(XrefRecordCharacters));
}

std::string xrefItemText(int32_t recordNumber, const char* text, int length, TextEncoding encoding)
{
  return numberedText(recordNumber, std::string_view(text, static_cast<size_t>(xrefShownBytes(text, length, encoding))));
}

std::optional<int32_t> xrefItemRecordNumber(std::string_view item)
{
  int64_t number = 0;
  size_t i = 0;
  for (; i < item.size() && item[i] >= '0' && item[i] <= '9' && number <= INT32_MAX; ++i)
    number = number * 10 + (item[i] - '0');
  if (i == 0 || number > INT32_MAX)
    return std::nullopt;
  return static_cast<int32_t>(number);
}

std::string XrefItem::text() const
{
  return numberedText(recordNumber, bytes);
}

XrefItem XrefItems::operator[](size_t index) const
{
  // The last segment starting at or before the item holds it.
  const size_t k = static_cast<size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), index) - m_starts.begin()) - 1;
  const Segment& segment = m_segments[k];
  const size_t at = index - m_starts[k];
  const Entry& entry = segment.entries[at];
  const uint32_t begin = at == 0 ? 0 : segment.entries[at - 1].end;
  return {entry.recordNumber, std::string_view(segment.bytes.data() + begin, entry.end - begin)};
}

void XrefItems::add(int32_t recordNumber, const char* text, int length, TextEncoding encoding)
{
  const size_t shown = static_cast<size_t>(xrefShownBytes(text, length, encoding));
  if (m_segments.empty() || m_segments.back().bytes.size() + shown > m_segments.back().bytes.capacity()) {
    const size_t room = m_segments.empty() ? FirstSegmentBytes : 2 * m_segments.back().bytes.capacity();
    Segment next;
    next.bytes.reserve(std::max(std::min(room, segmentBytes), shown));
    m_starts.push_back(m_size);
    try {
      m_segments.push_back(std::move(next));
    } catch (...) {
      m_starts.pop_back();
      throw;
    }
  }
  // The entry first: the bytes then go into room the store already has, so an item is either
  // added whole or, when memory runs out, not at all.
  Segment& segment = m_segments.back();
  segment.entries.push_back({recordNumber, static_cast<uint32_t>(segment.bytes.size() + shown)});
  segment.bytes.insert(segment.bytes.end(), text, text + shown);
  ++m_size;
}

void XrefItems::append(XrefItems&& later)
{
  m_segments.reserve(m_segments.size() + later.m_segments.size());
  m_starts.reserve(m_starts.size() + later.m_starts.size());
  for (size_t k = 0; k < later.m_segments.size(); ++k) {
    m_starts.push_back(m_size + later.m_starts[k]);
    m_segments.push_back(std::move(later.m_segments[k]));
  }
  m_size += later.m_size;
  later = XrefItems();
}

void XrefItems::setSegmentBytes(size_t bytes)
{
  segmentBytes = bytes > 0 ? std::min(bytes, DefaultSegmentBytes) : DefaultSegmentBytes;
}
