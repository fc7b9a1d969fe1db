#include "document/include_view.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/document_host.h"
#include "document/record_loader.h"
#include "document/undo_history.h"
#include "document/view_slot.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"

namespace {

// Holds a slot while the search reads the file in it; no window ever has this address.
char SearchingMark;

IncludeFile identityOf(const struct stat& info, int descriptor)
{
  return IncludeFile{descriptor, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

} // namespace

std::optional<IncludeFile> openIncludeForReading(const std::string& path)
{
  // The name comes from a file's text: it is only ever opened for reading, and a named pipe or a
  // device must not make the search wait, so the kind is known before and after the open.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return std::nullopt;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return identityOf(info, fd);
}

std::optional<IncludeFile> identifyFile(const std::string& path)
{
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0)
    return std::nullopt;
  return identityOf(info, -1);
}

bool loadIncludeDocument(int slotIndex, IncludeFile file, std::string_view path, int language)
{
  ViewSlot& slot = ViewSlots[slotIndex];
  clearForNewView(slot);
  slot.client = &SearchingMark;

  struct stat info {};
  LoadedRecords records;
  const bool ok = ::fstat(file.descriptor, &info) == 0 &&
                  loadFileRecords(file.descriptor, static_cast<int64_t>(info.st_size), &records) == LoadResult::Loaded;
  ::close(file.descriptor);

  records.giveTo(slot);
  slot.language = language;
  if (!ok || !slot.setFileName(path)) {
    discardIncludeDocument(slotIndex);
    return false;
  }
  slot.diskStamp = FileStamp::of(info);
  return true;
}

void discardIncludeDocument(int slotIndex)
{
  ViewSlot& slot = ViewSlots[slotIndex];
  forgetUndoHistory(slot);
  std::free(slot.buffer);
  RecordBlock::freeChain(slot.firstBlock);
  slot.freeFileName();
  std::memset(static_cast<void*>(&slot), 0, sizeof slot);
}

bool showIncludeView(int slotIndex, int32_t topRecord, const std::string& title, DocumentHost& host)
{
  ViewSlot& slot = ViewSlots[slotIndex];
  slot.client = nullptr;
  if (!host.createViewFrame(slotIndex) || slot.client == nullptr) {
    discardIncludeDocument(slotIndex);
    return false;
  }
  slot.topRecord = topRecord;
  host.setFrameTitle(slot.frame, title);
  host.placeFrame(slot.frame, Layout.CascadeX, Layout.CascadeY, Layout.ChildWidth, Layout.ChildHeight);
  advanceCascade();
  // The include file is one the user opened, through navigation.
  UserSettings.recentFiles.opened(slot.filePath());
  return true;
}
