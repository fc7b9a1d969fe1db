#include "view/backout_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include "document/memory_budget.h"
#include "document/replace_record.h"

BackoutStoreRecord BackoutStore;

namespace {

// Below this the memory the system leaves is not asked for.
constexpr int64_t LargeBuffer = int64_t{64} << 20;

// Frees the buffer when the program ends, whichever way it ends normally.
struct BackoutStoreRelease {
  ~BackoutStoreRelease() { releaseBackoutStore(); }
} backoutStoreRelease;

} // namespace

bool BackoutStoreRecord::reserve(int64_t needed)
{
  // The buffer is shared text: a backout of many records may leave them pointing into it, and
  // then it is theirs to keep as it is, and a new one is had.
  EditPoolBlock* held = text != nullptr ? sharedBlock() : nullptr;
  if (needed <= capacity && (held == nullptr || held->reserved == 1))
    return true;
  const int64_t rounded = (needed + 4095) / 4096 * 4096;
  // The capacity is 32-bit; and with overcommit a buffer the system cannot back is had at once
  // and kills the program once written, so a large one is asked of the memory left first. The
  // deletion is then refused and nothing is lost.
  if (rounded > INT32_MAX)
    return false;
  if (rounded >= LargeBuffer) {
    const int64_t left = MemoryBudget::ofThisProcess().available();
    if (left >= 0 && rounded > left)
      return false;
  }
  EditPoolBlock* larger = allocateSharedText(rounded);
  if (larger == nullptr)
    return false;
  releaseSharedText(held);
  text = sharedTextOf(larger);
  capacity = static_cast<int32_t>(rounded);
  return true;
}

EditPoolBlock* BackoutStoreRecord::sharedBlock() const
{
  return text != nullptr ? sharedTextBlockOf(text) : nullptr;
}

bool BackoutStoreRecord::fill(int32_t first, const std::string_view* lines, int count)
{
  int64_t needed = 1;
  for (int i = 0; i < count; ++i)
    needed += static_cast<int64_t>(lines[i].size()) + 2;
  if (!reserve(needed))
    return false;
  char* out = text;
  for (int i = 0; i < count; ++i) {
    std::memcpy(out, lines[i].data(), lines[i].size());
    out += lines[i].size();
    *out++ = '\r';
    *out++ = '\n';
  }
  *out = '\0';
  length = out - text;
  firstIndex = first;
  return true;
}

bool BackoutStoreRecord::fill(int32_t first, int32_t count,
                              const std::function<std::optional<std::string_view>(int32_t)>& lineAt,
                              const std::function<bool(int32_t)>& continues)
{
  int64_t needed = 1;
  for (int32_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> line = lineAt(i);
    if (!line)
      return false;
    needed += static_cast<int64_t>(line->size()) + 2;
  }
  if (!reserve(needed))
    return false;
  char* out = text;
  const char* const end = text + needed - 1;
  for (int32_t i = 0; i < count && end - out >= 2; ++i) {
    const std::optional<std::string_view> line = lineAt(i);
    // The lines are those of the first pass; should one differ, nothing is written past the
    // room they were given.
    const size_t size = line ? std::min(line->size(), static_cast<size_t>(end - out - 2)) : 0;
    std::memcpy(out, line ? line->data() : "", size);
    out += size;
    if (i + 1 < count && continues && continues(i))
      continue;
    *out++ = '\r';
    *out++ = '\n';
  }
  *out = '\0';
  length = out - text;
  firstIndex = first;
  return true;
}

std::string_view BackoutStoreRecord::stored() const
{
  return text != nullptr ? std::string_view(text, static_cast<size_t>(length)) : std::string_view();
}

void releaseBackoutStore()
{
  releaseSharedText(BackoutStore.sharedBlock());
  BackoutStore = BackoutStoreRecord{};
}
