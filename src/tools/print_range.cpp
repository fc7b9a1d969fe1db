#include "tools/print_range.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "document/save_file.h"
#include "document/view_slot.h"
#include "settings/pipe_signal_held.h"
#include "settings/printer_port.h"

namespace {

// strtoll on a bounded copy: a field holds a few characters, not a NUL-terminated string.
int64_t numberOf(std::string_view text)
{
  std::string copy(text);
  const long long value = std::strtoll(copy.c_str(), nullptr, 10);
  return value;
}

// Collects the output in large pieces: a printer, or the file standing in for one, takes few
// big writes better than a write per record.
class PortWriter {
public:
  PortWriter(int fd, const PortWait& wait) : m_fd(fd), m_wait(wait) {}
  bool put(const char* data, size_t size)
  {
    if (m_used + size > sizeof m_buffer && !flush())
      return false;
    if (size > sizeof m_buffer)
      return writeAll(data, size);
    std::copy(data, data + size, m_buffer + m_used);
    m_used += size;
    return true;
  }
  bool flush()
  {
    const bool ok = writeAll(m_buffer, m_used);
    m_used = 0;
    return ok;
  }
  int error() const { return m_error; }

private:
  // The port is written without blocking, so that a printer that stops reading never holds up
  // the window: while it takes nothing, the wait decides.
  bool writeAll(const char* data, size_t size)
  {
    while (size > 0) {
      const ssize_t n = ::write(m_fd, data, size);
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (m_wait) {
          if (!m_wait(m_fd)) {
            m_error = ECANCELED;
            return false;
          }
        } else {
          pollfd port{m_fd, POLLOUT, 0};
          ::poll(&port, 1, -1);
        }
        continue;
      }
      if (n <= 0) {
        m_error = n < 0 ? errno : EIO;
        return false;
      }
      data += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }

  int m_fd;
  const PortWait& m_wait;
  int m_error = 0;
  size_t m_used = 0;
  char m_buffer[65536];
};

} // namespace

PrintRange printRangeOf(std::string_view start, std::string_view end, int64_t recordCount)
{
  PrintRange range;
  range.first = std::max<int64_t>(numberOf(start) - 1, 0);
  range.last = numberOf(end) - 1;
  if (range.last < range.first || range.last >= recordCount)
    range.last = recordCount - 1;
  return range;
}

std::string printFieldText(int64_t recordNumber)
{
  char text[32];
  std::snprintf(text, sizeof text, "%5.5" PRId64, recordNumber);
  return text;
}

PrintOutcome printRecords(const ViewSlot& slot, PrintRange range, const std::string& devicePath,
                          const PortWait& wait)
{
  const int fd = openPrinterPort(devicePath, 0, true);
  if (fd < 0)
    return {false, -fd};
  const PipeSignalHeld held;
  PortWriter port(fd, wait);
  bool ok = true;
  // One lookup for the first record, then along the blocks: a long range costs no search per
  // record. A line longer than a record was cut into records that go on one in the next: it is
  // printed whole, as it is saved, with one line end after its last piece, even when the range
  // ends inside it.
  std::optional<RecordPosition> position = LocateRecord(slot, range.first);
  RecordBlock* block = position ? position->block : nullptr;
  int32_t entry = position ? position->entry : 0;
  const SourceRecord* previous = nullptr;
  bool ended = false;  // the last record printed has its line end
  for (int64_t n = range.first; ok && block != nullptr;) {
    while (block != nullptr && entry >= block->count) {
      block = block->next;
      entry = 0;
    }
    if (block == nullptr)
      break;
    const SourceRecord& record = block->entries()[entry++];
    // An entry without text was deleted and waits to be compacted away: nothing of it is
    // printed, as nothing of it is saved.
    if (record.text() == nullptr)
      continue;
    const bool joined = previous != nullptr && previous->lineEnd() == EndCut && joinsNext(*previous, &record, slot);
    if (previous != nullptr && !joined)
      ok = port.put("\r\n", 2);
    if (n > range.last && !joined) {
      ended = true;
      break;
    }
    if (ok && record.length() > 0)
      ok = port.put(record.text(), static_cast<size_t>(record.length()));
    previous = &record;
    ++n;
  }
  if (ok && previous != nullptr && !ended)
    ok = port.put("\r\n", 2);
  ok = ok && port.flush();
  int error = ok ? 0 : port.error();
  if (::close(fd) != 0 && error == 0)
    error = errno;
  return {true, error};
}
