#include "document/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <new>
#include <optional>
#include <vector>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/document_host.h"
#include "settings/layout_state.h"
#include "settings/link_target.h"
#include "settings/text_encoding.h"
#include "settings/user_settings.h"
#include "settings/write_beside.h"
#include "settings/write_fully.h"

namespace {

SaveStepHook stepHook = nullptr;
void* stepContext = nullptr;

// The files as this program last wrote them, so that a file changed since a view read it can be
// told apart: saved from another view of it here, or changed by another program.
constexpr size_t OwnWritesKept = 64;
std::vector<FileStamp> ownWrites;

void noteOwnWrite(const FileStamp& stamp)
{
  if (!stamp.known)
    return;
  if (ownWrites.size() == OwnWritesKept)
    ownWrites.erase(ownWrites.begin());
  ownWrites.push_back(stamp);
}

bool writtenHere(const FileStamp& stamp)
{
  for (const FileStamp& own : ownWrites)
    if (own.sameAs(stamp))
      return true;
  return false;
}

bool stepAllowed(SaveStep step)
{
  return stepHook == nullptr || stepHook(step, stepContext);
}

// The bytes a record's line end is written as.
std::string_view lineEndBytes(uint8_t end)
{
  switch (end) {
  case EndCrLf: return "\r\n";
  case EndCr: return "\r";
  case EndLf: return "\n";
  default: return "";
  }
}


// Fills a buffer and hands it to the file whenever it has too little room for one more record.
class OutputFile {
public:
  OutputFile(int fd, std::vector<char>& buffer) : m_fd(fd), m_buffer(buffer) {}

  bool reserve(size_t bytes)
  {
    if (m_buffer.size() - m_used >= bytes)
      return true;
    if (!flush())
      return false;
    if (m_buffer.size() < bytes)
      m_buffer.resize(bytes);
    return true;
  }
  char* at() { return m_buffer.data() + m_used; }
  void advance(size_t bytes) { m_used += bytes; }
  int error() const { return m_error; }
  off_t written() const { return m_written; }

  bool flush()
  {
    if (const int failure = writeFully(m_fd, m_buffer.data(), m_used); failure != 0) {
      m_error = failure > 0 ? failure : ENOSPC;
      return false;
    }
    // The disk starts on what is written while the rest is made, so that the flush at the end
    // has little left to wait for.
    ::sync_file_range(m_fd, m_written, static_cast<off_t>(m_used), SYNC_FILE_RANGE_WRITE);
    m_written += static_cast<off_t>(m_used);
    m_used = 0;
    if (!stepAllowed(SaveStep::ChunkWritten)) {
      m_error = EIO;
      return false;
    }
    return true;
  }

private:
  int m_fd;
  std::vector<char>& m_buffer;
  size_t m_used = 0;
  off_t m_written = 0;
  int m_error = 0;
};

// A record tab-expanded is at most 8 bytes a byte, then its line end.
size_t mostBytesOf(const SourceRecord& record)
{
  return 8 * static_cast<size_t>(record.length() > 0 ? record.length() : 0) + 2;
}

// The record's bytes, tabs expanded from `column` (columns count from 0 and go on across the
// pieces of a cut line, each character the columns `encoding` shows it on, as the screen counts
// them); returns the column after it.
int64_t appendRecord(OutputFile& out, const SourceRecord& record, bool expandTabs, int64_t column,
                     TextEncoding encoding)
{
  const char* text = record.text();
  const size_t length = text != nullptr && record.length() > 0 ? static_cast<size_t>(record.length()) : 0;
  char* to = out.at();
  if (!expandTabs || std::memchr(text, '\t', length) == nullptr) {
    if (length > 0)
      std::memcpy(to, text, length);
    out.advance(length);
    return column + static_cast<int64_t>(length);
  }
  char* p = to;
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == '\t') {
      do {
        *p++ = ' ';
        ++column;
      } while (column % 8 != 0);
    } else if (encoding == TextEncoding::Utf8 && static_cast<unsigned char>(text[i]) >= 0x80) {
      const DecodedCharacter c = decodeCharacter(encoding, text, static_cast<int>(length), static_cast<int>(i));
      std::memcpy(p, text + i, c.length);
      p += c.length;
      i += c.length - 1u;
      column += c.columns;
    } else {
      *p++ = text[i];
      ++column;
    }
  }
  out.advance(static_cast<size_t>(p - to));
  return column;
}

// Why the file at `target` may not be replaced, or 0 (also when there is none: it is made new).
// The folder alone would let the new file take the place of a read-only one without a word.
// Root may write any file, so for root, as in an editor, a file nobody may write is refused.
int refusalOf(const std::string& target)
{
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0)
    return 0;
  if (::geteuid() == 0)
    return (info.st_mode & 0222) == 0 ? EACCES : 0;
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    return errno == ENOENT ? 0 : errno;
  return 0;
}

bool writeAll(const ViewSlot& slot, OutputFile& out, bool expandTabs)
{
  const std::string_view usual = lineEndBytes(usualLineEnd(slot));
  int64_t column = 0;
  const SourceRecord* previous = nullptr;
  const auto finish = [&](const SourceRecord& record, const SourceRecord* next) {
    if (record.lineEnd() == EndCut && joinsNext(record, next, slot))
      return;
    std::string_view end;
    if (record.lineEnd() == EndUsual || (next != nullptr && (record.lineEnd() == EndCut || record.lineEnd() == EndNone)))
      end = usual;
    else
      end = lineEndBytes(record.lineEnd());
    std::memcpy(out.at(), end.data(), end.size());
    out.advance(end.size());
    column = 0;
  };
  for (const RecordBlock* block = slot.firstBlock; block != nullptr; block = block->next) {
    const SourceRecord* entries = block->entries();
    for (int32_t i = 0; i < block->count; ++i) {
      if (entries[i].text() == nullptr)
        continue;
      if (previous != nullptr)
        finish(*previous, &entries[i]);
      if (!out.reserve(mostBytesOf(entries[i])))
        return false;
      column = appendRecord(out, entries[i], expandTabs, column, slot.textEncoding());
      previous = &entries[i];
    }
  }
  if (previous != nullptr)
    finish(*previous, nullptr);
  return out.flush();
}

// Writes the records to the open file from its start, cuts it there, puts it on the disk and
// closes it. Saved comes with the stamp of the file as written.
SaveOutcome writeOpenFile(const ViewSlot& slot, int fd, bool expandTabs, std::vector<char>& buffer)
{
  const auto failWith = [fd](int error) {
    ::close(fd);
    return SaveOutcome{SaveResult::WriteFailed, error};
  };
  if (!stepAllowed(SaveStep::Opened))
    return failWith(EIO);
  OutputFile out(fd, buffer);
  if (!writeAll(slot, out, expandTabs))
    return failWith(out.error());
  if (::ftruncate(fd, out.written()) != 0)
    return failWith(errno);
  if (::fsync(fd) != 0)
    return failWith(errno);
  if (!stepAllowed(SaveStep::Synced))
    return failWith(EIO);
  // Renaming keeps the inode and its modification time: this is the file as the name will show it.
  struct stat written {};
  const bool stamped = ::fstat(fd, &written) == 0;
  if (::close(fd) != 0)
    return {SaveResult::WriteFailed, errno};
  return {SaveResult::Saved, 0, stamped ? FileStamp::of(written) : FileStamp{}};
}

// Over the file's own bytes, when its folder takes no new file. The user was told that a failure
// part way leaves the file damaged.
SaveOutcome writeInPlace(const ViewSlot& slot, const std::string& target, bool expandTabs, std::vector<char>& buffer)
{
  // Not blocking: a name swapped for a pipe since it was looked at must not hang the program.
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0)
    return {SaveResult::OpenFailed, errno};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return {SaveResult::OpenFailed, EINVAL};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  SaveOutcome outcome = writeOpenFile(slot, fd, expandTabs, buffer);
  if (outcome.result == SaveResult::Saved)
    stepAllowed(SaveStep::Replaced);
  return outcome;
}

} // namespace

bool joinsNext(const SourceRecord& record, const SourceRecord* next, const ViewSlot& slot)
{
  if (next == nullptr)
    return false;
  const auto inBuffer = [&slot](const SourceRecord& r) {
    return (r.recordFlags() & RecordInEditPool) == 0 && slot.buffer != nullptr && r.text() >= slot.buffer &&
           r.text() < slot.buffer + slot.fileSize;
  };
  if (inBuffer(record) && inBuffer(*next))
    return next->text() == record.text() + record.length();
  return true;
}

RecordEnd usualLineEnd(const ViewSlot& slot)
{
  if (slot.loadedLineEnd >= EndCrLf && slot.loadedLineEnd <= EndLf)
    return static_cast<RecordEnd>(slot.loadedLineEnd);
  const RecordEnd now = mostCommonLineEnd(slot.firstBlock);
  return now == EndUsual ? EndCrLf : now;
}

void setSaveStepHook(SaveStepHook hook, void* context)
{
  stepHook = hook;
  stepContext = context;
}

SaveOutcome writeRecords(const ViewSlot& slot, std::string_view fileName, bool expandTabs, SaveWay way)
{
  // The buffer is the file's size rounded up to 4096 bytes, but never so large that saving a
  // long listing costs as much memory again. An empty file has records too: the one empty one.
  constexpr int64_t MostBuffer = int64_t{1} << 20;
  const int64_t rounded = (std::max<int64_t>(slot.fileSize, 1) + 4095) / 4096 * 4096;
  std::vector<char> buffer;
  try {
    buffer.resize(static_cast<size_t>(rounded < MostBuffer ? rounded : MostBuffer) + mostBytesOf({}) + 8 * MaxRecordLength);
  } catch (const std::bad_alloc&) {
    return {SaveResult::NoStorage, 0};
  }

  const std::optional<std::string> linked = linkTarget(std::string(fileName));
  if (!linked)
    return {SaveResult::OpenFailed, ELOOP};
  const std::string& target = *linked;
  if (const int refusal = refusalOf(target); refusal != 0)
    return {SaveResult::OpenFailed, refusal};
  if (way == SaveWay::InPlace)
    return writeInPlace(slot, target, expandTabs, buffer);

  std::string temporary;
  const int fd = openTemporaryBeside(target, &temporary);
  if (fd < 0) {
    const int error = errno;
    // The file may be written although its folder takes no new file: in place is the way left.
    struct stat there {};
    if ((error == EACCES || error == EPERM) && ::stat(target.c_str(), &there) == 0 && S_ISREG(there.st_mode))
      return {SaveResult::FolderClosed, error};
    return {SaveResult::OpenFailed, error};
  }
  // The new file gets the old one's permissions, or what a newly made file would get.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only the owner or root may give the file away; the file is then the saver's.
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  // No room is asked for up front: a save killed before it wrote would leave that much behind.
  SaveOutcome outcome = writeOpenFile(slot, fd, expandTabs, buffer);
  if (outcome.result != SaveResult::Saved) {
    ::unlink(temporary.c_str());
    return outcome;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return {SaveResult::WriteFailed, error};
  }
  // The new name is on the disk once the directory is.
  const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  stepAllowed(SaveStep::Replaced);
  return outcome;
}

std::string saveOverChangedQuestion(std::string_view fileName)
{
  return "The file " + std::string(fileName) + " was changed by another program since it was opened. Save over it?";
}

std::string savedFromAnotherViewQuestion(std::string_view fileName)
{
  return "The file " + std::string(fileName) + " was saved from another of its views since this one read it. Save over it?";
}

std::string writeInPlaceQuestion(std::string_view fileName)
{
  return "The folder of " + std::string(fileName) +
         " takes no new file, so the file can only be written over itself; if that fails part way the file is left "
         "damaged. Write it?";
}

int documentSlotOf(int index)
{
  const ViewSlot& slot = ViewSlots[index];
  if (!slot.has(ExpandView) || slot.buffer == nullptr)
    return index;
  for (int i = 0; i < ViewSlotCount; ++i)
    if (i != index && ViewSlots[i].inUse() && !ViewSlots[i].has(ExpandView) && ViewSlots[i].buffer == slot.buffer)
      return i;
  return index;
}

bool SaveFile(std::string_view fileName, DocumentHost& host)
{
  const std::optional<int> index = slotOfClient(Layout.ActiveView);
  return index && SaveFile(*index, fileName, host);
}

bool SaveFile(int slotIndex, std::string_view fileName, DocumentHost& host)
{
  if (slotIndex < 0 || slotIndex >= ViewSlotCount || !ViewSlots[slotIndex].inUse())
    return false;
  const std::optional<int> index = slotIndex;
  FileStamp& known = ViewSlots[documentSlotOf(*index)].diskStamp;
  // The view's own file: by the name it was opened under, or another name for the same file.
  const std::string name(fileName);
  struct stat now {};
  const bool present = ::stat(name.c_str(), &now) == 0;
  const FileStamp found = present ? FileStamp::of(now) : FileStamp{};
  const bool ownFile = fileName == ViewSlots[*index].fileName() || fileName == ViewSlots[*index].filePath() ||
                       (present && known.known && found.device == known.device && found.inode == known.inode);
  if (ownFile && known.known && present && !found.sameAs(known) &&
      !host.askYesNo(writtenHere(found) ? savedFromAnotherViewQuestion(fileName) : saveOverChangedQuestion(fileName),
                     SaveOverChangedTitle))
    return false;

  const bool tabs = UserSettings.tab != 0;
  SaveOutcome outcome = writeRecords(ViewSlots[*index], fileName, tabs);
  if (outcome.result == SaveResult::FolderClosed) {
    if (!host.askYesNo(writeInPlaceQuestion(fileName), SaveOverChangedTitle))
      return false;
    outcome = writeRecords(ViewSlots[*index], fileName, tabs, SaveWay::InPlace);
  }
  char text[64];
  switch (outcome.result) {
  case SaveResult::Saved:
    noteOwnWrite(outcome.stamp);
    if (ownFile)
      known = outcome.stamp;
    return true;
  case SaveResult::NoStorage:
    host.errorBox("Can not acquire storage.", "Save Error");
    return false;
  case SaveResult::OpenFailed:
  case SaveResult::FolderClosed:
    std::snprintf(text, sizeof text, "Can not open File, rc=%.4d", outcome.rc);
    host.errorBox(text, "Open Error");
    return false;
  case SaveResult::WriteFailed:
    std::snprintf(text, sizeof text, "Can not write File, rc=%.4d", outcome.rc);
    host.errorBox(text, "Save Error");
    return false;
  }
  return false;
}

bool saveActiveView(std::string_view fileName, DocumentHost& host)
{
  const std::optional<int> index = slotOfClient(Layout.ActiveView);
  return index && saveView(*index, fileName, host);
}

bool saveView(int slotIndex, std::string_view fileName, DocumentHost& host)
{
  if (!SaveFile(slotIndex, fileName, host))
    return false;
  // Every view of the document shows what is now in the file.
  setDocumentModified(ViewSlots[slotIndex], false);
  return true;
}
