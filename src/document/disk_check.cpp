#include "document/disk_check.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/document_host.h"
#include "document/record_classifier.h"
#include "document/watched_record.h"
#include "document/record_loader.h"
#include "document/save_file.h"
#include "document/undo_history.h"
#include "document/view_slot.h"

namespace {

// The last change told for a slot's document: it is told again only when the file changes once
// more, or when the document is another one (loaded anew, or saved since).
struct Told {
  const char* buffer = nullptr;
  FileStamp known{};
  FileStamp found{};
  bool removed = false;
  bool valid = false;
};
std::array<Told, ViewSlotCount> told;

} // namespace

void resetDiskChecks()
{
  told.fill(Told{});
}

DiskChange newDiskChange(int slotIndex)
{
  const ViewSlot& slot = ViewSlots[slotIndex];
  if (!slot.inUse() || slot.has(ExpandView) || !slot.diskStamp.known || slot.fileName().empty())
    return DiskChange::None;
  const std::string path(slot.filePath());
  struct stat info {};
  const bool present = ::stat(path.c_str(), &info) == 0;
  const FileStamp found = present ? FileStamp::of(info) : FileStamp{};
  Told& last = told[static_cast<size_t>(slotIndex)];
  if (present && found.sameAs(slot.diskStamp)) {
    last = Told{};
    return DiskChange::None;
  }
  const bool sameDocument = last.valid && last.buffer == slot.buffer && last.known.sameAs(slot.diskStamp);
  if (sameDocument && last.removed == !present && (!present || last.found.sameAs(found)))
    return DiskChange::None;
  last = Told{slot.buffer, slot.diskStamp, found, !present, true};
  return present ? DiskChange::Changed : DiskChange::Removed;
}

std::string changedOnDiskQuestion(std::string_view fileName)
{
  return "The file " + std::string(fileName) + " was changed on the disk since it was read. Load it again?";
}

std::string changedUnderEditsNotice(std::string_view fileName)
{
  return "The file " + std::string(fileName) +
         " was changed on the disk since it was read. Your changes are kept; saving will ask before it writes over "
         "the file.";
}

std::string removedFromDiskNotice(std::string_view fileName)
{
  return "The file " + std::string(fileName) + " was removed from the disk. Saving writes it again.";
}

void checkDiskFiles(DocumentHost& host)
{
  for (int i = 0; i < ViewSlotCount; ++i) {
    const DiskChange change = newDiskChange(i);
    if (change == DiskChange::None)
      continue;
    const std::string name(ViewSlots[i].fileName());
    if (change == DiskChange::Removed)
      host.infoBox(removedFromDiskNotice(name), DiskCheckTitle);
    else if (ViewSlots[i].has(Modified))
      host.infoBox(changedUnderEditsNotice(name), DiskCheckTitle);
    else if (host.askYesNo(changedOnDiskQuestion(name), DiskCheckTitle) && !reloadDocument(i))
      host.errorBox("Tavix - can not allocate file !", name);
    // A view may have closed while the user was asked: the next slots are looked at as they are.
  }
}

bool reloadDocument(int slotIndex)
{
  ViewSlot& slot = ViewSlots[slotIndex];
  const std::string path(slot.filePath());
  // A regular file only, opened without waiting, as opening a view does.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return false;
  LoadedRecords records;
  const std::unique_ptr<RecordClassifier> classifier = recordClassifierFor(slot.language);
  const bool loaded = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      loadFileRecords(fd, static_cast<int64_t>(info.st_size), &records, classifier.get()) ==
                          LoadResult::Loaded;
  ::close(fd);
  if (!loaded) {
    records.release();
    return false;
  }

  // The old records go, then the history that may point into them. A record being edited (Edit
  // Line) went with them: what was typed for it is never written over the new records.
  WatchedRecord::followChange(slot, 0, slot.recordCount, 0);
  char* oldBuffer = slot.buffer;
  std::free(slot.buffer);
  RecordBlock::freeChain(slot.firstBlock);
  EditPoolBlock::freeChain(slot.editPool);
  slot.editPool = nullptr;
  forgetUndoHistory(slot);
  // The encoding is the view's, chosen at the first load or by the user: reading the bytes
  // again does not change how they are shown.
  const uint8_t encoding = slot.encoding;
  records.giveTo(slot);
  slot.encoding = encoding;
  slot.diskStamp = FileStamp::of(info);
  // Every view of the document shows the new records, each from its own top record where that
  // record still is; marks, hidden and collapsed records belonged to the old ones.
  for (int i = 0; i < ViewSlotCount; ++i) {
    ViewSlot& view = ViewSlots[i];
    if (!view.inUse() || (i != slotIndex && view.buffer != oldBuffer))
      continue;
    if (i != slotIndex) {
      view.buffer = slot.buffer;
      view.fileSize = slot.fileSize;
      view.firstBlock = slot.firstBlock;
      view.recordCount = slot.recordCount;
      view.loadedLineEnd = slot.loadedLineEnd;
    }
    DiscardStructureList(view);
    view.topRecord = std::clamp(view.topRecord, 1, std::max(1, view.recordCount));
    view.markRecord = -1;
    view.markColumn = 1;
    view.set(AreaMarked, false);
    view.set(RecordsHidden, false);
    view.set(PairCollapsed, false);
    view.set(Modified, false);
  }
  told[static_cast<size_t>(slotIndex)] = Told{};
  return true;
}
