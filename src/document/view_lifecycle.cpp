#include "document/view_lifecycle.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/layout_state.h"
#include "settings/user_settings.h"
#include "document/document_host.h"
#include "document/record_classifier.h"
#include "document/record_loader.h"
#include "document/save_file.h"
#include "document/undo_history.h"
#include "document/view_slot.h"

namespace {

constexpr int FirstWindowMenuId = 806;
constexpr int LastWindowMenuId = 811;

struct LoadedFile {
  LoadedRecords records;
  FileStamp stamp{};
};

constexpr const char* TooLargeText = "The file is too large for the memory Tavix may use.";

// Opens a regular file for reading; directories, devices, pipes and sockets give -1. Nothing
// here may block: a named pipe would wait in open() for a writer, and a device may wait for its
// hardware, so the kind of file is known before it is opened, and the open does not wait even if
// the name is swapped for such a file in between.
int openRegularFile(const std::string& fileName)
{
  struct stat info {};
  if (::stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return -1;
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads an open file whole, indexes its records and closes it; `result` says why not when nothing
// comes back.
std::optional<LoadedFile> readWholeFile(int fd, LoadResult* result, const RecordClassifier* classifier)
{
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    *result = LoadResult::NoMemory;
    return std::nullopt;
  }
  LoadedFile file;
  file.stamp = FileStamp::of(info);
  // A file that grows while it is read is read as far as it was when it was opened.
  *result = loadFileRecords(fd, static_cast<int64_t>(info.st_size), &file.records, classifier);
  ::close(fd);
  if (*result != LoadResult::Loaded)
    return std::nullopt;
  return file;
}

void freeDocument(ViewSlot& slot)
{
  forgetUndoHistory(slot);
  std::free(slot.buffer);
  slot.buffer = nullptr;
  RecordBlock::freeChain(slot.firstBlock);
  slot.firstBlock = nullptr;
}

} // namespace

std::optional<int> OpenFileView(const std::string& fileName, int language, DocumentHost& host)
{
  const int fd = openRegularFile(fileName);
  if (fd < 0) {
    host.errorBox("Tavix - can not allocate file !", fileName);
    return std::nullopt;
  }
  // The slot is taken before the file is read, so that a refusal does not wait for a large file.
  const std::optional<int> free = firstFreeSlot();
  if (!free) {
    ::close(fd);
    host.infoBox("Too many children", "Tavix");
    return std::nullopt;
  }
  LoadResult result = LoadResult::Loaded;
  // The view's classes of every record are worked out while the file loads, so that no jump
  // into it waits for them later.
  const std::unique_ptr<RecordClassifier> classifier = recordClassifierFor(language);
  std::optional<LoadedFile> file = readWholeFile(fd, &result, classifier.get());
  if (!file) {
    host.errorBox(result == LoadResult::TooLarge ? TooLargeText : "Tavix - can not allocate file !", fileName);
    return std::nullopt;
  }
  ViewSlot& slot = ViewSlots[*free];
  clearForNewView(slot);
  file->records.giveTo(slot);
  slot.diskStamp = file->stamp;

  if (!slot.setFileName(fileName)) {
    freeDocument(slot);
    slot.freeFileName();
    host.errorBox("Tavix - can not allocate file !", fileName);
    return std::nullopt;
  }

  if (!host.createViewFrame(*free) || slot.client == nullptr) {
    freeDocument(slot);
    slot.freeFileName();
    slot.client = nullptr;
    host.errorBox("Tavix - can not allocate file !", fileName);
    return std::nullopt;
  }
  slot.language = language;
  host.setFrameTitle(slot.frame, fileName);
  host.placeFrame(slot.frame, Layout.CascadeX, Layout.CascadeY, Layout.ChildWidth, Layout.ChildHeight);
  advanceCascade();
  ListInWindowMenu(*free, fileName, host);
  // By its absolute path, so that the Recent list still finds it from another folder.
  UserSettings.recentFiles.opened(slot.filePath());
  return free;
}

void ListInWindowMenu(int slotIndex, const std::string& title, DocumentHost& host)
{
  ViewSlot& slot = ViewSlots[slotIndex];
  slot.windowMenuId = 0;
  for (int id = FirstWindowMenuId; id <= LastWindowMenuId; ++id) {
    if (!host.windowMenuHasItem(id)) {
      host.appendWindowMenuItem(id, title);
      slot.windowMenuId = id;
      return;
    }
  }
}

void UnlistFromWindowMenu(int slotIndex, DocumentHost& host)
{
  ViewSlot& slot = ViewSlots[slotIndex];
  if (slot.windowMenuId == 0)
    return;
  host.removeWindowMenuItem(slot.windowMenuId);
  slot.windowMenuId = 0;
  for (int i = 0; i < ViewSlotCount; ++i) {
    const ViewSlot& other = ViewSlots[i];
    if (other.inUse() && !other.has(ExpandView) && other.windowMenuId == 0) {
      // The title on the frame is display text; the slot keeps the name as it was given.
      ListInWindowMenu(i, std::string(other.fileName()), host);
      return;
    }
  }
}

bool settleModified(int slotIndex, DocumentHost& host)
{
  ViewSlot& slot = ViewSlots[slotIndex];
  if (!slot.inUse() || !slot.has(Modified))
    return true;
  // The prompt names the file whole, from the slot: the frame title is display text only.
  const std::string name(slot.fileName());
  switch (host.askModifiedOrSave(name)) {
  case PromptCancel:
    return false;
  case PromptSave:
    // To the file the view was opened from, wherever the current folder is now. A save that
    // failed has told why; the changes stay, and so does whatever was to close.
    return saveView(slotIndex, slot.filePath(), host);
  default:
    setDocumentModified(slot, false);
    return true;
  }
}

bool ReleaseView(int slotIndex, DocumentHost& host)
{
  ViewSlot& slot = ViewSlots[slotIndex];
  if (!slot.inUse())
    return true;
  if (!slot.has(ExpandView)) {
    if (!settleModified(slotIndex, host))
      return false;
    // The document goes with its last view: none of its views is modified any more.
    setDocumentModified(slot, false);
    // Expand views show this view's records; they cannot outlive them.
    for (int i = 0; i < ViewSlotCount; ++i) {
      ViewSlot& other = ViewSlots[i];
      if (i != slotIndex && other.has(ExpandView) && sameDocument(slot, other))
        ReleaseView(i, host);
    }
    freeDocument(slot);
  }
  WindowHandle frame = slot.frame;
  viewFrameDestroyed(slotIndex, host);
  host.destroyFrame(frame);
  return true;
}

void viewFrameDestroyed(int slotIndex, DocumentHost& host)
{
  ViewSlot& slot = ViewSlots[slotIndex];
  if (!slot.inUse())
    return;
  if (!slot.has(ExpandView))
    freeDocument(slot);
  // An expand view only borrowed the buffer and the index.
  slot.buffer = nullptr;
  slot.firstBlock = nullptr;
  DiscardStructureList(slot);
  if (!slot.has(ExpandView))
    EditPoolBlock::freeChain(slot.editPool);
  slot.editPool = nullptr;
  slot.client = nullptr;
  slot.freeFileName();
  UnlistFromWindowMenu(slotIndex, host);
  slot.frame = nullptr;
}
