// A generated C file of 27 million lines, about 1 GB: opening it, locating a string that is not
// in it, going to its end with End and Page Down and painting its last page (also with comment
// records suppressed and with most records hidden), recording its structure and its
// cross-reference, weighing its record index (8 bytes a record) against a plain table of
// pointers and lengths, saving it,
// typing in it, deleting it, backing the deletion out and undoing it (no dearer than the
// backout), each beside a baseline; the in-memory jobs also beside a scan of the same bytes in
// memory, the open beside the read of the file on as many threads as it uses. The limits: a
// locate that finds nothing at most half a single-threaded memmem of the bytes on four or more cores (at most as long on
// fewer), the cross-reference the same against a memchr split of the bytes (against memmem of a label in no
// record for its miss), and the first End or the first paint at the end, right after the open (comment
// records suppressed too), at most 10 ms more than a later one; the index at most 8 bytes a record. Runs only when the machine has the memory and the disk for it, and says so when it
// does not. The file is removed when the benchmark ends.

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/bench_support.h"
#include "bench/bench_view_host.h"
#include "bench/index_size_bench.h"
#include "bench/page_down_timing.h"
#include "bench/plain_text_paint.h"
#include "document/record_classes.h"
#include "document/record_index.h"
#include "document/record_loader.h"
#include "document/save_file.h"
#include "document/undo_history.h"
#include "document/view_slot.h"
#include "language/cross_reference.h"
#include "language/language_tables.h"
#include "language/locate_command.h"
#include "language/locate_search.h"
#include "language/locate_string.h"
#include "language/structure_item.h"
#include "language/structure_recorder.h"
#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "view/qt/view_renderer.h"
#include "view/backout_store.h"
#include "view/editing.h"
#include "view/record_edits.h"
#include "view/undo_keys.h"
#include "view/view_keys.h"
#include "view/view_scroll.h"

namespace {

constexpr int64_t Lines = 27000000;
constexpr int64_t BytesPerLine = 38;  // as generatedCFile writes them
constexpr int64_t MiB = int64_t{1} << 20;

std::string megabytes(int64_t bytes)
{
  return formatFixed(static_cast<double>(bytes) / static_cast<double>(MiB), 0);
}

using BenchHost = RepaintTrackingHost;

constexpr double ColdAllowanceMs = 10;

// The classes as the open left them: a cold measure starts from them, as a user's first jump
// after opening the file does.
PreparedClasses classesAsOpened;

void asJustOpened(const ViewSlot& slot)
{
  releaseRecordClasses();
  PreparedClasses copy = classesAsOpened;
  adoptRecordClasses(slot, std::move(copy));
}

// What the process has resident now, from /proc/self/statm; 0 when it cannot be told.
int64_t residentBytes()
{
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0;
  int64_t resident = 0;
  statm >> size >> resident;
  return resident * static_cast<int64_t>(sysconf(_SC_PAGESIZE));
}

// The bytes the view holds, for the scans in memory beside the in-memory jobs.
struct HeldBytes {
  const char* data = nullptr;
  int64_t size = 0;
};

// Why the benchmark cannot run here, or empty when it can. At its peak the loaded file and its
// index with the cross-reference's ten million items, or with the backout store's copy of every
// record (which backing it out makes no second copy of), take about 2.9 times the file; the saved
// copy needs the file's size again on the disk.
std::string whyNot(const std::string& path)
{
  const int64_t fileBytes = Lines * BytesPerLine;
  const int64_t memoryNeeded = fileBytes * 5 / 2 + 1024 * MiB;
  const int64_t memory = availableMemoryBytes();
  if (memory < memoryNeeded)
    return "needs " + megabytes(memoryNeeded) + " MB of memory, " + megabytes(memory) + " MB available";
  const bool made = std::filesystem::exists(path);
  const int64_t diskNeeded = (made ? 1 : 2) * fileBytes + 256 * MiB;
  const int64_t disk = freeDiskBytes(std::filesystem::temp_directory_path().string());
  if (disk < diskNeeded)
    return "needs " + megabytes(diskNeeded) + " MB of disk, " + megabytes(disk) + " MB free";
  return {};
}

std::string generatedPath()
{
  return (std::filesystem::temp_directory_path() / ("tavix-bench-" + std::to_string(Lines) + ".c")).string();
}

void complain(const std::string& name, const std::string& what)
{
  std::fprintf(stderr, "%s: %s\n", name.c_str(), what.c_str());
}

// Same bytes in both files, compared a piece at a time.
bool sameFiles(const std::string& a, const std::string& b)
{
  std::ifstream x(a, std::ios::binary);
  std::ifstream y(b, std::ios::binary);
  std::vector<char> p(4 * MiB);
  std::vector<char> q(4 * MiB);
  while (x && y) {
    x.read(p.data(), static_cast<std::streamsize>(p.size()));
    y.read(q.data(), static_cast<std::streamsize>(q.size()));
    if (x.gcount() != y.gcount() || std::memcmp(p.data(), q.data(), static_cast<size_t>(x.gcount())) != 0)
      return false;
  }
  return x.eof() && y.eof();
}

constexpr int Rows = 60;

void paintWindow(ViewRenderer& renderer, QImage& image)
{
  QPainter painter(&image);
  renderer.paintInto(painter, image.size(), 0, image.rect());
}

// Locating a string that is in no record, from the first record to the last, exactly and
// ignoring case (the mode Goto leaves).
void benchLocate(ViewSlot& slot, double baselineMs, HeldBytes bytes)
{
  const double scanMs = medianMs([&] { return memmemScan(bytes.data, bytes.size, "Queue"); }, 3);
  const auto locate = [&] {
    slot.topRecord = 1;
    slot.markColumn = 0;
    return static_cast<int64_t>(locateInSlot(slot));
  };
  for (const LocateMode mode : {LocateMode::CaseSensitive, LocateMode::Normal}) {
    const std::string name = mode == LocateMode::Normal ? "locate-miss-ci" : "locate-miss";
    resetLocateString();
    setLocateMode(mode);
    // Its first letter is in no record; its second is in many.
    setLocateText("Queue");
    const double ms = medianMs(locate, 3);
    if (locate() != 0)
      complain(name, "found a string that is not there");
    printResult(name + "-" + std::to_string(Lines), ms, baselineMs, locateScanFields(ms, scanMs));
  }
  resetLocateString();
}

// Page Down over the last thousand pages to the end, each key followed by the paint it asks for,
// beside the same keys each followed by drawing the window's records as plain text; and End from
// the first record with its paint, the first time as the open left the view.
void benchScroll(ViewSlot& slot, ViewRenderer& renderer, QImage& image)
{
  BenchHost host;
  const auto endKey = [&] {
    slot.topRecord = 1;
    host.dirty = false;
    virtualKey(slot, ViewKey::End, {}, host);
    if (host.dirty)
      paintWindow(renderer, image);
    return static_cast<int64_t>(slot.topRecord);
  };
  asJustOpened(slot);
  const double endColdMs = medianMs(endKey, 1);
  const double endMs = medianMs(endKey, 21);
  if (slot.topRecord != slot.recordCount || slot.bottomRecord != slot.recordCount)
    complain("scroll-end", "End shows record " + std::to_string(slot.topRecord) + " to " +
                               std::to_string(slot.bottomRecord) + " of " + std::to_string(slot.recordCount));

  // Median and worst of the keys from a thousand pages before the end until the view stops.
  constexpr int Pages = 1000;
  const int rows = windowRows(host);
  const auto pageDowns = [&](const std::function<void()>& paint, double* worst) {
    slot.topRecord = std::max(1, slot.recordCount - Pages * (rows - 1));
    return medianPageDownMs(slot, host, Pages + 5, paint, worst);
  };
  double worst = 0;
  const double ms = pageDowns([&] { paintWindow(renderer, image); }, &worst);
  const int32_t reached = slot.topRecord;
  if (reached != slot.recordCount - 1)
    complain("scroll-end", "Page Down stopped at record " + std::to_string(reached));
  const double baselineMs = pageDowns([&] { plainTextPaint(slot, image, Rows); }, nullptr);
  printResult("scroll-end-" + std::to_string(Lines), ms, baselineMs,
              "keys=" + std::to_string(Pages + 5) + " max_ms=" + formatFixed(worst, 3) +
                  " top_record=" + std::to_string(reached) + " end_ms=" + formatFixed(endMs, 3) +
                  " end_cold_ms=" + formatFixed(endColdMs, 3) + " " + verdict(endColdMs <= endMs + ColdAllowanceMs));
}

// The last page painted whole, beside drawing its records as plain text.
void benchPaintEnd(ViewSlot& slot, ViewRenderer& renderer, QImage& image)
{
  const int32_t top = slot.recordCount - Rows + 1;
  slot.topRecord = top;
  asJustOpened(slot);
  const auto paint = [&] {
    paintWindow(renderer, image);
    return static_cast<int64_t>(slot.bottomRecord);
  };
  const double coldMs = medianMs(paint, 1);
  const double ms = medianMs(paint, 21);
  if (slot.bottomRecord != slot.recordCount)
    complain("paint-end", "the paint ended at record " + std::to_string(slot.bottomRecord));
  const double baselineMs = medianMs([&] { return plainTextPaint(slot, image, Rows); }, 21);
  printResult("paint-end-" + std::to_string(Lines), ms, baselineMs,
              "cold_ms=" + formatFixed(coldMs, 3) + " top=" + std::to_string(top) + " rows=" + std::to_string(Rows) +
                  " " + verdict(coldMs <= ms + ColdAllowanceMs));
}

// The last page with comment records suppressed, the first time as the open left the view; and a window whose hidden range spans all but the first and the last few records.
void benchFolded(ViewSlot& slot, ViewRenderer& renderer, QImage& image)
{
  const auto paint = [&] {
    paintWindow(renderer, image);
    return static_cast<int64_t>(slot.bottomRecord);
  };
  slot.flags = CommentsSuppressed;
  slot.topRecord = slot.recordCount - Rows + 1;
  asJustOpened(slot);
  const double coldMs = medianMs(paint, 1);
  const double ms = medianMs(paint, 21);
  if (slot.bottomRecord != slot.recordCount)
    complain("folded-end", "the suppressed paint ended at record " + std::to_string(slot.bottomRecord));

  slot.flags = RecordsHidden;
  slot.hiddenFrom = 1;
  slot.hiddenTo = slot.recordCount - 10;
  slot.topRecord = 1;
  const double hiddenMs = medianMs(paint, 21);
  if (slot.bottomRecord != slot.recordCount)
    complain("folded-end", "the paint over the hidden range ended at record " + std::to_string(slot.bottomRecord));
  slot.flags = 0;
  slot.topRecord = slot.recordCount - Rows + 1;
  const double baselineMs = medianMs([&] { return plainTextPaint(slot, image, Rows); }, 21);
  printResult("folded-end-" + std::to_string(Lines), ms, baselineMs,
              "cold_ms=" + formatFixed(coldMs, 3) + " hidden_ms=" + formatFixed(hiddenMs, 3) + " " +
                  verdict(coldMs <= ms + ColdAllowanceMs));
}

// Goto the last record, the structure and the cross-reference: their record numbers are whole.
void benchNumbering(ViewSlot& slot, double baselineMs, HeldBytes bytes)
{
  const double scanMs = medianMs([&] { return memchrScan(bytes.data, bytes.size); }, 3);
  const std::string last = std::to_string(slot.recordCount);
  commandGoto(last, &slot);
  if (slot.topRecord != slot.recordCount)
    complain("goto", "went to " + std::to_string(slot.topRecord) + ", not " + last);

  size_t items = 0;
  std::string lastItem;
  // What the list holds beyond the view, its ten million items at once.
  const int64_t residentBefore = residentBytes();
  int64_t listBytes = 0;
  // The list is timed as the user waits for it: made; freeing it comes when its window closes,
  // timed apart.
  XrefItems found;
  const double xrefMs = medianMs(
      [&] {
        found = crossReferences(slot, "total", 5);
        listBytes = residentBytes() - residentBefore;
        items = found.size();
        lastItem = found.empty() ? std::string() : found.text(found.size() - 1).substr(0, 9);
        return static_cast<int64_t>(items);
      },
      1);
  const double freeMs = medianMs(
      [&] {
        found = XrefItems();
        return int64_t{0};
      },
      1);
  printResult("xref-" + std::to_string(Lines), xrefMs, baselineMs,
              locateScanFields(xrefMs, scanMs) + " items=" + std::to_string(items) + " last=\"" + lastItem + "\"" +
                  " list_mb=" + megabytes(listBytes) + " free_ms=" + formatFixed(freeMs, 1));

  // A label in no record, beside the search of the bytes for it, as locate-miss is.
  const double missScanMs = medianMs([&] { return memmemScan(bytes.data, bytes.size, "Queue"); }, 3);
  size_t missItems = 0;
  const double missMs = medianMs(
      [&] {
        missItems = crossReferences(slot, "Queue", 5).size();
        return static_cast<int64_t>(missItems);
      },
      3);
  if (missItems != 0)
    complain("xref-miss", "listed " + std::to_string(missItems) + " records of a label that is not there");
  printResult("xref-miss-" + std::to_string(Lines), missMs, baselineMs, locateScanFields(missMs, missScanMs));

  const double structureMs = medianMs(
      [&] {
        recordStructure(slot);
        return static_cast<int64_t>(slot.structureList != nullptr);
      },
      1);
  const std::vector<StructureItem> list = structureItems(slot);
  const int32_t lastNumber = list.empty() ? 0 : list.back().recordNumber;
  if (lastNumber < slot.recordCount - 8)
    complain("structure", "the last item is at record " + std::to_string(lastNumber));
  printResult("structure-" + std::to_string(Lines), structureMs, baselineMs,
              scanFields(structureMs, scanMs) + " items=" + std::to_string(list.size()) + " last=\"" +
                  (list.empty() ? std::string() : list.back().text.substr(0, 9)) + "\"");
  DiscardStructureList(slot);
}

// Saving the unchanged file gives its bytes back, at most 1.5 times the baseline as every save.
void benchSave(ViewSlot& slot, const std::string& path, double baselineMs)
{
  constexpr double AllowedRatio = 1.5;
  const std::string out = path + ".saved";
  SaveResult result = SaveResult::WriteFailed;
  const double ms = medianMs(
      [&] {
        result = writeRecords(slot, out, false).result;
        return static_cast<int64_t>(result == SaveResult::Saved);
      },
      3);
  const bool same = result == SaveResult::Saved && sameFiles(path, out);
  std::filesystem::remove(out);
  if (!same)
    complain("save", "the saved file differs from the one loaded");
  printResult("save-" + std::to_string(Lines), ms, baselineMs,
              std::string("same_bytes=") + (same ? "yes" : "no") + " allowed_ratio=" + formatFixed(AllowedRatio, 1) +
                  " " + verdict(same && ms <= AllowedRatio * baselineMs));
}

// Typing in the middle of the file: characters, then Enter keys, each followed by a full paint
// of the window; beside the same keys each followed by drawing the window as plain text. The
// first block of the index holds most of the file's records, and an edit must not cost what
// moving them would.
void benchTyping(ViewSlot& slot, ViewRenderer& renderer, QImage& image)
{
  BenchHost host;
  slot.flags2 = InsertMode;
  const int32_t middle = slot.recordCount / 2;
  // The cursor goes down a record after every 40 characters, and the window follows the cursor
  // as the arrow keys would make it.
  const auto typeKeys = [&](int32_t at, const std::function<void()>& paint, double* enterMs, double* worst) {
    // Painting sets the last record shown; the plain baseline does not, so it is set here.
    slot.topRecord = at;
    slot.bottomRecord = at + Rows - 1;
    slot.markRecord = slot.markEndRecord = at + 10;
    slot.markColumn = slot.markEndColumn = 5;
    constexpr int Keys = 200;
    std::vector<double> characters;
    std::vector<double> enters;
    for (int i = 0; i < 2 * Keys; ++i) {
      const bool enter = i >= Keys;
      if (!enter && i % 40 == 39) {
        ++slot.markRecord;
        slot.markColumn = 5;
      }
      if (slot.markRecord > slot.topRecord + 40) {
        slot.topRecord = slot.markRecord - 10;
        slot.bottomRecord = slot.topRecord + Rows - 1;
      }
      (enter ? enters : characters)
          .push_back(medianMs(
              [&] {
                host.dirty = false;
                if (enter)
                  splitRecord(slot, host);
                else
                  typeCharacter(slot, static_cast<uint8_t>('a' + i % 26), host);
                if (host.dirty)
                  paint();
                return static_cast<int64_t>(slot.markRecord);
              },
              1));
    }
    std::sort(characters.begin(), characters.end());
    std::sort(enters.begin(), enters.end());
    if (enterMs != nullptr)
      *enterMs = enters[enters.size() / 2];
    if (worst != nullptr)
      *worst = std::max(characters.back(), enters.back());
    return characters[characters.size() / 2];
  };
  const int32_t before = slot.recordCount;
  double enterMs = 0;
  double worst = 0;
  const double ms = typeKeys(middle, [&] { paintWindow(renderer, image); }, &enterMs, &worst);
  if (slot.recordCount != before + 200)
    complain("type", "Enter made " + std::to_string(slot.recordCount - before) + " records, not 200");
  if (!slot.has(Modified))
    complain("type", "the view is not modified");
  const double baselineMs = typeKeys(middle + 100000, [&] { plainTextPaint(slot, image, Rows); }, nullptr, nullptr);
  printResult("type-" + std::to_string(Lines), ms, baselineMs,
              "keys=400 enter_ms=" + formatFixed(enterMs, 3) + " max_ms=" + formatFixed(worst, 3) +
                  " records=" + std::to_string(slot.recordCount));
}

// Deleting every record but the last, as Delete does with them all marked: the deleted text goes
// to the backout store, and nothing else of that size is made. Then backing it out, as Ctrl+b
// does: every record comes back in its place (and the emptied first record, padded to a blank
// as a paste at column 1 pads an empty record, stands after them). The records point into the
// store's buffer and fill the blocks the deletion emptied, so the peak does not rise.
void benchDelete(ViewSlot& slot, double baselineMs)
{
  const int32_t before = slot.recordCount;
  // A record every million, and the last but one, to compare after the backout.
  std::vector<std::pair<int32_t, std::string>> samples;
  for (int32_t i = 0; i < before - 1; i += 1000000)
    samples.emplace_back(i, editedText(slot, i, false).value_or(""));
  samples.emplace_back(before - 2, editedText(slot, before - 2, false).value_or(""));

  const int64_t peakBefore = peakRssBytes();
  int32_t taken = 0;
  const double ms = medianMs(
      [&] {
        // One step, as the Delete key makes it: the emptied first record and the records
        // taken out are undone together.
        const UndoScope step(slot);
        taken = deleteArea(slot, 1, slot.recordCount, 1, 0);
        return static_cast<int64_t>(taken);
      },
      1);
  const int64_t stored = BackoutStore.length;
  if (slot.recordCount != 2 || taken != before - 2)
    complain("delete", "left " + std::to_string(slot.recordCount) + " records, took " + std::to_string(taken));
  const int64_t peakDeleted = peakRssBytes();
  printResult("delete-" + std::to_string(Lines), ms, baselineMs,
              "taken=" + std::to_string(taken) + " backout_mb=" + megabytes(stored) +
                  " peak_rise_mb=" + megabytes(std::max<int64_t>(0, peakDeleted - peakBefore)));

  class MessageHost : public BenchHost {
  public:
    std::string message;
    void showMessage(const std::string& text, const std::string&) override { message = text; }
  } host;
  bool pasted = false;
  const double backoutMs = medianMs(
      [&] {
        const UndoScope step(slot);
        pasted = pasteBackoutStore(slot, host);
        return static_cast<int64_t>(pasted);
      },
      1);
  const int64_t peakBackedOut = peakRssBytes();
  if (!pasted || slot.recordCount != before + 1)
    complain("backout", "gave " + std::to_string(slot.recordCount) + " records, not " + std::to_string(before + 1) +
                            (host.message.empty() ? std::string() : ", said \"" + host.message + "\""));
  int wrong = 0;
  for (const auto& [index, text] : samples)
    wrong += editedText(slot, index, false) != text ? 1 : 0;
  if (wrong > 0)
    complain("backout", std::to_string(wrong) + " of " + std::to_string(samples.size()) + " records compared differ");
  printResult("backout-" + std::to_string(Lines), backoutMs, baselineMs,
              "records=" + std::to_string(slot.recordCount) + " peak_rss_mb=" + megabytes(peakBackedOut) +
                  " peak_rise_mb=" + megabytes(std::max<int64_t>(0, peakBackedOut - peakDeleted)));

  // Ctrl+z takes the backout back, then the deletion: every record comes back from the index
  // entries the deletion kept, which go back into the blocks it emptied. It may cost no more time
  // and no more memory than the backout of the same deletion.
  undoKey(slot, host);
  if (slot.recordCount != 2)
    complain("undo", "undoing the backout left " + std::to_string(slot.recordCount) + " records, not 2");
  const int64_t peakUndone = peakRssBytes();
  const double undoMs = medianMs(
      [&] {
        undoKey(slot, host);
        return static_cast<int64_t>(slot.recordCount);
      },
      1);
  const int64_t peakRestored = peakRssBytes();
  if (slot.recordCount != before)
    complain("undo", "gave " + std::to_string(slot.recordCount) + " records, not " + std::to_string(before));
  wrong = 0;
  for (const auto& [index, text] : samples)
    wrong += editedText(slot, index, false) != text ? 1 : 0;
  if (wrong > 0)
    complain("undo", std::to_string(wrong) + " of " + std::to_string(samples.size()) + " records compared differ");
  const int64_t undoRise = std::max<int64_t>(0, peakRestored - peakUndone);
  const int64_t backoutRise = std::max<int64_t>(0, peakBackedOut - peakDeleted);
  printResult("undo-" + std::to_string(Lines), undoMs, baselineMs,
              "records=" + std::to_string(slot.recordCount) + " backout_ms=" + formatFixed(backoutMs, 1) +
                  " peak_rise_mb=" + megabytes(undoRise) + " backout_rise_mb=" + megabytes(backoutRise) +
                  " verdict=" + (undoMs <= backoutMs && undoRise <= backoutRise + 16 * MiB ? "ok" : "over"));
  releaseUndoHistories();
  releaseBackoutStore();
}

} // namespace

void runHugeFileBenchmarks()
{
  const std::string path = generatedPath();
  if (const std::string reason = whyNot(path); !reason.empty()) {
    static const char* const names[] = {"open", "locate-miss", "locate-miss-ci", "scroll-end", "paint-end",
                                        "folded-end", "xref", "xref-miss", "structure", "index", "save", "type", "delete", "backout", "undo"};
    for (const char* name : names)
      std::printf("%s-%lld: skipped: %s\n", name, static_cast<long long>(Lines), reason.c_str());
    std::fflush(stdout);
    return;
  }
  generatedCFile(Lines);
  resetPeakRss();
  const int64_t before = peakRssBytes();

  resetLanguageTables();
  resetUserSettings();
  buildColourTable(UserSettings.colour1);
  ensureGuiApplication();
  ViewSlot& slot = ViewSlots[0];
  QImage image(UserSettings.TextMarginX + 100 * UserSettings.columnWidth, Rows * UserSettings.lineHeight,
               QImage::Format_RGB32);
  // The open as a user waits for it: the read and the index, the view and its first window.
  const auto open = [&] {
    LoadedRecords opened = openFileLikeTheProgram(path, 5);
    showLoadedRecords(slot, opened, 5);
    slot.markRecord = -1;
    ViewRenderer renderer;
    paintWindow(renderer, image);
    const int32_t count = slot.recordCount;
    opened.release();
    resetViewSlots();
    releaseRecordClasses();
    return static_cast<int64_t>(count);
  };
  const double openMs = medianMs(open, 3);
  const int64_t openPeak = peakRssBytes();
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 3);
  const int threads = openThreads(path);
  const double limitMs = medianMs([&] { return parallelReadLimit(path, threads); }, 3);
  printResult("open-" + std::to_string(Lines), openMs, baselineMs,
              limitFields(openMs, limitMs) + " threads=" + std::to_string(threads) +
                  " peak_rss_mb=" + megabytes(openPeak) + " before_mb=" + megabytes(before));

  LoadedRecords loaded = openFileLikeTheProgram(path, 5);
  if (loaded.buffer == nullptr) {
    complain("huge", "the file could not be opened");
    std::filesystem::remove(path);
    return;
  }
  classesAsOpened = loaded.classes;
  showLoadedRecords(slot, loaded, 5);  // C
  if (slot.recordCount != Lines)
    complain("huge", "the index holds " + std::to_string(slot.recordCount) + " records");
  slot.markRecord = -1;

  const HeldBytes bytes{loaded.buffer, loaded.size};
  benchLocate(slot, baselineMs, bytes);
  benchIndexSize(slot, loaded.size, std::to_string(Lines));
  ViewRenderer renderer;
  benchScroll(slot, renderer, image);
  benchPaintEnd(slot, renderer, image);
  benchFolded(slot, renderer, image);
  benchNumbering(slot, baselineMs, bytes);
  benchSave(slot, path, baselineMs);
  benchTyping(slot, renderer, image);
  benchDelete(slot, baselineMs);

  releaseRecordClasses();
  classesAsOpened = PreparedClasses{};
  EditPoolBlock::freeChain(slot.editPool);
  // Typing split blocks of the index: the slot's chain is the one to free.
  loaded.firstBlock = slot.firstBlock;
  const int64_t fileBytes = loaded.size;
  loaded.release();
  resetViewSlots();
  std::printf("huge-%lld: peak_rss_mb=%s file_mb=%s\n", static_cast<long long>(Lines),
              megabytes(peakRssBytes()).c_str(), megabytes(fileBytes).c_str());
  std::fflush(stdout);
  std::filesystem::remove(path);
}
