#pragma once
// The texts of the records the last deletion touched, in any view, kept so that Ctrl+b can put
// them back. One for the whole program.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct EditPoolBlock;

struct BackoutStoreRecord {
  int32_t firstIndex = -1;  // record index of the first record copied; -1: nothing to back out
  char* text = nullptr;     // the records, each followed by CR LF, then a NUL
  int32_t capacity = 0;     // bytes of `text`, a multiple of 4096
  // Bytes stored before the NUL: records may hold NUL bytes of their own, which must come back.
  int64_t length = 0;

  // Replaces the contents with `lines` (each without its line end) taken from record index
  // `first` on. The buffer is reused while it is large enough. False, with the store as it was,
  // when no memory could be had.
  bool fill(int32_t first, const std::string_view* lines, int count);
  // The same with the lines fetched one at a time (`lineAt` of 0 to count - 1, in order; a line
  // needs to stay valid only until the next is asked for), twice: once to size the buffer, once
  // to copy them in. A deletion of millions of records so needs no copy of them beside the
  // store's. False, with the store as it was, when a line cannot be had.
  // `continues(i)`, asked right after `lineAt(i)`, says that record i is a piece of a line cut at
  // the record length that goes on in record i + 1: no line end is stored between them, so the
  // backout gives the line back whole.
  bool fill(int32_t first, int32_t count, const std::function<std::optional<std::string_view>(int32_t)>& lineAt,
            const std::function<bool(int32_t)>& continues = {});
  // The stored text without its closing NUL.
  std::string_view stored() const;
  // The shared text (replace_record.h) that `text` lies in; null without a buffer. Records a
  // backout pasted may point into it.
  EditPoolBlock* sharedBlock() const;

private:
  // A buffer of at least `needed` bytes; false when no memory could be had.
  bool reserve(int64_t needed);
};

extern BackoutStoreRecord BackoutStore;

// Frees the buffer and empties the store, as at start (the end of the program; tests).
void releaseBackoutStore();
