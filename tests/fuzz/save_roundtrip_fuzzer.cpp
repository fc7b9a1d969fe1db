// Random bytes opened and saved unchanged must come back identical, whatever line ends, lengths
// and bytes they hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "document/record_index.h"
#include "document/save_file.h"
#include "document/view_slot.h"

namespace {

// Memory-backed where the machine has it, so that the flush to the disk costs nothing.
std::string outputPath()
{
  const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/tavix-save-fuzz-" + std::to_string(::getpid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const std::string path = outputPath();
  if (size == 0)
    return 0;
  // An exact-size copy, so that a read past the file's bytes is caught.
  auto buffer = std::make_unique<char[]>(size);
  std::memcpy(buffer.get(), data, size);
  ViewSlot slot{};
  slot.buffer = buffer.get();
  slot.fileSize = static_cast<int64_t>(size);
  if (!buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount))
    return 0;
  const SaveOutcome outcome = writeRecords(slot, path, false);
  RecordBlock::freeChain(slot.firstBlock);
  if (outcome.result != SaveResult::Saved)
    std::abort();
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr)
    std::abort();
  std::string back(size + 1, '\0');
  const size_t got = std::fread(back.data(), 1, back.size(), in);
  std::fclose(in);
  ::unlink(path.c_str());
  if (got != size || std::memcmp(back.data(), data, size) != 0)
    std::abort();
  return 0;
}
