// Random editing sessions on random small files: typing, Enter, Delete, area deletes, cut, copy,
// paste, backout, Edit Line's Modify, undo and redo, each checked against a plain list of strings
// that applies the same rules and keeps its own account of how each record ends. After every step
// the view is saved through the real save and the bytes compared with the file the model makes,
// and a step that changed the model must have marked the document modified. The model keeps its
// own states, one for each step of the document's history: an undo must give back the one before
// exactly (line ends too) and a redo the one after, and Modified is clear after them exactly when
// the history stands where it stood at the last save (each step but an undo or redo starts from
// one). Any difference in the records, the saved bytes, the clipboard, the count, the history or
// the modified mark aborts.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "../unit/view/fake_view_host.h"
#include "document/edit_line.h"
#include "document/record_classes.h"
#include "document/replace_record.h"
#include "document/save_file.h"
#include "document/undo_history.h"
#include "document/view_slot.h"
#include "settings/user_settings.h"
#include "view/backout_store.h"
#include "view/editing.h"
#include "view/select_area.h"
#include "view/view_keys.h"

namespace {

using Lines = std::vector<std::string>;

// How a record ends in the file: a line end, none because the line goes on in the next record
// (it was longer than a record), none at the end of the file, or the file's usual one (a line an
// edit split off).
enum class End { CrLf, Cr, Lf, Cut, None, Usual };

struct Rec {
  std::string text;
  End end;
  bool operator==(const Rec&) const = default;
};

// The rules, over strings. Records hold their stored bytes; edited records hold what the edit
// made of their expanded text.
struct Model {
  std::vector<Rec> records;
  End usual = End::CrLf;
  bool tabs = false;
  std::optional<std::pair<int, Lines>> backout;  // first index, texts
  std::vector<bool> backoutJoins;  // backout text i goes on in text i + 1, with no line end between

  // The file as a user's editor would read it: CR LF, CR and LF each end a line, a line longer
  // than a record goes on in records of 256 bytes, the last line may have no end. The usual end
  // is the one most lines have (CR LF on a tie with it, LF on a tie of LF and CR).
  void load(const std::string& bytes)
  {
    records.clear();
    size_t i = 0;
    while (i < bytes.size()) {
      size_t j = i;
      while (j < bytes.size() && bytes[j] != '\r' && bytes[j] != '\n')
        ++j;
      End end = End::None;
      size_t next = j;
      if (j < bytes.size()) {
        const bool crLf = bytes[j] == '\r' && j + 1 < bytes.size() && bytes[j + 1] == '\n';
        end = crLf ? End::CrLf : bytes[j] == '\r' ? End::Cr : End::Lf;
        next = j + (crLf ? 2 : 1);
      }
      const std::string line = bytes.substr(i, j - i);
      size_t at = 0;
      for (; line.size() - at > 256; at += 256)
        records.push_back({line.substr(at, 256), End::Cut});
      records.push_back({line.substr(at), end});
      i = next;
    }
    int crLf = 0, cr = 0, lf = 0;
    for (const Rec& r : records) {
      crLf += r.end == End::CrLf;
      cr += r.end == End::Cr;
      lf += r.end == End::Lf;
    }
    usual = lf > crLf && lf >= cr ? End::Lf : cr > crLf && cr > lf ? End::Cr : End::CrLf;
  }

  // The bytes a save writes: each record, then its line end; the pieces of a long line one after
  // the other. With the Tab option on, tabs go to the next multiple of 8 across the pieces.
  std::string file(bool expandTabs) const
  {
    const auto bytesOf = [](End end) -> std::string {
      switch (end) {
      case End::CrLf: return "\r\n";
      case End::Cr: return "\r";
      case End::Lf: return "\n";
      default: return "";
      }
    };
    std::string out;
    size_t column = 0;
    for (size_t k = 0; k < records.size(); ++k) {
      for (const char c : records[k].text) {
        if (expandTabs && c == '\t') {
          do {
            out += ' ';
          } while (++column % 8 != 0);
        } else {
          out += c;
          ++column;
        }
      }
      const bool last = k + 1 == records.size();
      const End end = records[k].end;
      if (end == End::Cut && !last)
        continue;
      if (end == End::Usual || (end == End::None && !last))
        out += bytesOf(usual);
      else
        out += bytesOf(end);
      column = 0;
    }
    return out;
  }

  bool continues(int index) const
  {
    return index >= 0 && index < static_cast<int>(records.size()) && records[index].end == End::Cut;
  }
  std::string shown(const std::string& stored) const
  {
    if (!tabs)
      return stored;
    std::string out;
    for (char c : stored) {
      if (c == '\t')
        out.append(8 - out.size() % 8, ' ');
      else
        out += c;
    }
    return out;
  }
  std::string shownAt(int number) const { return shown(records[number - 1].text); }
  bool has(int number) const { return number >= 1 && number <= static_cast<int>(records.size()); }
  End own(int number) const { return records[number - 1].end; }

  // Record `number` becomes `lines`: a text too long for one record continues in the records
  // after it; the lines split off end with the usual end, the last as `last` says (the replaced
  // record's own end, or that of the record joined onto it).
  void replace(int number, const Lines& lines, End last)
  {
    std::vector<Rec> all;
    for (const std::string& line : lines) {
      size_t at = 0;
      for (; line.size() - at > 256; at += 256)
        all.push_back({line.substr(at, 256), End::Cut});
      all.push_back({line.substr(at), End::Usual});
    }
    all.back().end = last;
    records.erase(records.begin() + (number - 1));
    records.insert(records.begin() + (number - 1), all.begin(), all.end());
  }
  void replace(int number, const Lines& lines) { replace(number, lines, own(number)); }

  // Takes `count` whole records out from index `from`. A piece of a long line whose rest goes
  // with them ends as its line did, or with the usual end when the line goes on past them.
  void takeOut(int from, int count)
  {
    if (count <= 0)
      return;
    std::optional<End> before;
    if (from > 0 && records[from - 1].end == End::Cut) {
      before = End::Usual;
      for (int i = from; i < from + count; ++i)
        if (records[i].end != End::Cut) {
          before = records[i].end;
          break;
        }
    }
    records.erase(records.begin() + from, records.begin() + from + count);
    if (before)
      records[from - 1].end = *before;
  }

  void type(int number, int column, char c, bool insert)
  {
    if (!has(number))
      return;
    const std::string t = shownAt(number);
    const int length = static_cast<int>(t.size());
    const int k0 = std::max(column - 1, 0);
    if (k0 >= 256 || (insert && length >= 256))
      return;
    std::string head = t.substr(0, std::min(k0, length));
    while (static_cast<int>(head.size()) < k0)
      head += ' ';
    std::string rest;
    if (insert && k0 < length)
      rest = t.substr(k0);
    else if (!insert && k0 + 1 < length)
      rest = t.substr(k0 + 1);
    if (c == '\r')
      replace(number, {head, rest});
    else
      replace(number, {head + c + rest});
  }

  void split(int number, int column)
  {
    if (!has(number))
      return;
    const std::string t = shownAt(number);
    const int k0 = std::max(column - 1, 0);
    if (t.size() >= 254 || k0 >= 255)
      return;
    std::string head = t.substr(0, std::min<size_t>(k0, t.size()));
    head.resize(k0, ' ');
    replace(number, {head, k0 < static_cast<int>(t.size()) ? t.substr(k0) : ""});
  }

  void deleteArea(int b, int c, int d, int e)
  {
    const int last = e >= 1 ? c : c - 1;
    // Past the end of the last record there is nothing to join: nothing changes, and the
    // backout keeps what the last real deletion took.
    if (b == c && has(b) && !has(b + 1) && (e > std::max(d, 1) ? e - std::max(d, 1) + 1 : 1) == 1 &&
        static_cast<int>(shownAt(b).size()) < std::max(d, 1))
      return;
    Lines kept;
    std::vector<bool> joins;
    for (int r = b; r <= last; ++r) {
      if (!has(r))
        return;
      kept.push_back(shownAt(r));
      joins.push_back(r < last && continues(r - 1));
    }
    backout = std::make_pair(b - 1, kept);
    backoutJoins = joins;
    const int s = std::max(d, 1);
    if (b == c) {
      if (!has(b))
        return;
      const std::string t = shownAt(b);
      const int k = e > s ? e - s + 1 : 1;
      if (static_cast<int>(t.size()) < s && k == 1) {
        // The record after is joined on, and the joined record ends as it did.
        if (!has(b + 1))
          return;
        const std::string next = shownAt(b + 1);
        const End end = own(b + 1);
        records.erase(records.begin() + b);
        replace(b, {t + next}, end);
      } else if (!t.empty()) {
        std::string left = t.substr(0, std::min<size_t>(s - 1, t.size()));
        if (s - 1 + k < static_cast<int>(t.size()))
          left += t.substr(s - 1 + k);
        replace(b, {left});
      } else {
        takeOut(b - 1, 1);
      }
    } else {
      if (e >= 1 && !has(c))
        return;
      const std::string tail = e >= 1 && static_cast<int>(shownAt(c).size()) > e ? shownAt(c).substr(e) : std::string();
      if (d < 1 && e < 1) {
        takeOut(b - 1, c - b);
      } else {
        const std::string first = d >= 1 ? shownAt(b).substr(0, std::min<size_t>(d - 1, shownAt(b).size())) : "";
        if (e >= 1) {
          // Record c's tail is joined onto record b's head: it ends as record c did.
          const End end = own(c);
          records.erase(records.begin() + b, records.begin() + c);
          replace(b, {first + tail}, end);
        } else {
          takeOut(b, c - 1 - b);
          replace(b, {first});
        }
      }
    }
    if (records.empty())
      records.push_back({"", End::Usual});
  }

  void paste(const std::optional<std::string>& text, int number, int column)
  {
    if (!text || text->empty() || !has(number) || column >= 254)
      return;
    column = std::max(column, 1);
    std::string source = records[number - 1].text;
    if (static_cast<int>(source.size()) < column)
      source.resize(column, ' ');
    else
      source += "\r\n";
    const std::string work = source.substr(0, column - 1) + *text + source.substr(column - 1);
    Lines lines;
    std::string line;
    size_t i = 0;
    int crs = 0;
    size_t lastCr = 0;
    for (; i < work.size(); ++i) {
      if (work[i] == '\r') {
        lines.push_back(line);
        line.clear();
        ++crs;
        lastCr = i;
        ++i;  // its LF
      } else {
        line += work[i];
      }
    }
    if (crs == 0 || work.size() - lastCr - 1 > 1)
      lines.push_back(line);
    replace(number, lines);
  }

  std::optional<std::string> copy(int s, int e, int sc, int ec) const
  {
    if (e < s || (s == e && sc >= ec))
      return std::nullopt;
    std::string out;
    for (int i = s; i <= e; ++i) {
      const std::string t = shown(records[i].text);
      const int from = i == s ? std::clamp(sc, 0, static_cast<int>(t.size())) : 0;
      if (i < e) {
        out += t.substr(from);
        if (!continues(i))
          out += "\r\n";
      } else {
        const int to = std::clamp(ec + 1, 0, static_cast<int>(t.size()));
        if (to > from)
          out += t.substr(from, to - from);
        if (ec + 1 >= static_cast<int>(t.size()))
          out += "\r\n";
      }
    }
    return out;
  }

  Lines texts() const
  {
    Lines out;
    for (const Rec& r : records)
      out.push_back(r.text);
    return out;
  }
};

Lines actualRecords(const ViewSlot& slot)
{
  Lines out;
  for (int32_t i = 0; i < slot.recordCount; ++i) {
    const std::optional<RecordPosition> at = LocateRecord(slot, i);
    if (!at)
      break;
    out.emplace_back(at->record().text(), static_cast<size_t>(at->record().length()));
  }
  return out;
}

// What the real save writes of the view: to memory-backed storage where the machine has it.
std::string savedBytes(const ViewSlot& slot, bool expandTabs)
{
  static const std::string path = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                  "/tavix-edit-fuzz-" + std::to_string(::getpid());
  if (writeRecords(slot, path, expandTabs).result != SaveResult::Saved)
    return "(the save failed)";
  std::string out;
  if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
      out.append(chunk, got);
    std::fclose(in);
  }
  ::unlink(path.c_str());
  return out;
}

std::string printable(const std::string& bytes)
{
  std::string out;
  for (const char c : bytes)
    out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return out;
}

[[noreturn]] void differ(const char* step, const Model& model, const ViewSlot& slot, const char* what = "records")
{
  const Lines actual = actualRecords(slot);
  std::fprintf(stderr, "after %s the %s differ: model has %zu records, view %d\n", step, what, model.records.size(),
               slot.recordCount);
  for (size_t i = 0; i < std::max(actual.size(), model.records.size()); ++i)
    std::fprintf(stderr, "  %zu: model '%s' end %d view '%s'\n", i + 1,
                 i < model.records.size() ? model.records[i].text.c_str() : "-",
                 i < model.records.size() ? static_cast<int>(model.records[i].end) : -1,
                 i < actual.size() ? actual[i].c_str() : "-");
  std::fprintf(stderr, "  model file: %s\n  saved file: %s\n", printable(model.file(model.tabs)).c_str(),
               printable(savedBytes(slot, model.tabs)).c_str());
  std::abort();
}

// The limit counts picks, not characters: a single pick can add a stretch of up to 300, enough to
// pass the length of a record.
std::string randomText(FuzzedDataProvider& in, size_t most)
{
  static const char alphabet[] = "abcXY \t\r";
  const size_t length = in.ConsumeIntegralInRange<size_t>(0, most);
  std::string out;
  for (size_t i = 0; i < length; ++i) {
    const uint8_t pick = in.ConsumeIntegral<uint8_t>();
    if (pick >= 250)
      out += std::string(in.ConsumeIntegralInRange<size_t>(1, 300), 'L');  // a long stretch
    else
      out += alphabet[pick % (sizeof alphabet - 1)];
  }
  return out;
}

// Clipboard text: lines that end in CR LF, as the clipboard gives them.
std::string clipboardText(FuzzedDataProvider& in)
{
  std::string text = randomText(in, 12);
  std::string out;
  for (char c : text)
    out += c == '\r' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// A line end for a line of the file, or none.
std::string fileLineEnd(FuzzedDataProvider& in)
{
  static const char* const ends[] = {"\r\n", "\r\n", "\r", "\n", ""};
  return ends[in.ConsumeIntegralInRange<int>(0, 4)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  FuzzedDataProvider in(data, size);
  resetViewSlots();
  resetUserSettings();
  releaseBackoutStore();
  releaseRecordClasses();
  releaseUndoHistories();
  // A third of the runs give more than two records of a paste or a backout packed or shared text
  // instead of pool lines, as thousands would get.
  setReplaceLimits(-1, -1, size % 3 == 0 ? 2 : -1);

  // The file: a few lines, some longer than a record, some with tabs, ended by CR LF, CR or LF,
  // the last perhaps by none.
  std::string file;
  const int lines = in.ConsumeIntegralInRange<int>(1, 8);
  for (int i = 0; i < lines; ++i) {
    std::string line = randomText(in, 10);
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    const std::string end = fileLineEnd(in);
    file += line + (end.empty() && i + 1 < lines ? "\r\n" : end);
  }
  if (file.empty())
    file = "\r\n";
  ViewSlot& slot = ViewSlots[0];
  FakeViewHost host;
  slot.client = &host;
  slot.buffer = file.data();
  slot.fileSize = static_cast<int64_t>(file.size());
  slot.flags2 = InsertMode;
  if (!buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount))
    return 0;
  // As loading does: records an edit splits off take the line end most of the file's have.
  slot.loadedLineEnd = mostCommonLineEnd(slot.firstBlock);
  Model model;
  model.load(file);
  if (actualRecords(slot) != model.texts())
    differ("loading", model, slot);

  // The model's records after each step of the document's history, and where the last save was.
  std::vector<std::vector<Rec>> history{model.records};
  size_t savedAt = 0;
  Model saved = model;
  int steps = 0;
  while (in.remaining_bytes() > 0 && ++steps < 64) {
    const int count = static_cast<int>(model.records.size());
    if (count > 400)
      break;  // keep every paste within a block's reach
    slot.topRecord = 1;
    slot.bottomRecord = slot.recordCount;
    host.height = 14 * (slot.recordCount + 4);
    const int record = in.ConsumeIntegralInRange<int>(1, count + 1);
    const int column = in.ConsumeIntegralInRange<int>(0, 262);
    slot.markRecord = slot.markEndRecord = record;
    slot.markColumn = slot.markEndColumn = column;
    slot.set(AreaMarked, false);
    const bool insert = in.ConsumeBool();
    slot.flags2 = insert ? InsertMode : 0;
    const auto markArea = [&] {
      slot.markEndRecord = in.ConsumeIntegralInRange<int>(1, count);
      slot.markEndColumn = in.ConsumeIntegralInRange<int>(0, 262);
      slot.set(AreaMarked, true);
    };
    // The area as the keys see it once ordered, and whether it is empty.
    const auto orderedArea = [&] {
      ViewSlot copy = slot;
      orderSelectArea(copy);
      return std::make_tuple(copy.markRecord, copy.markEndRecord, copy.markColumn, copy.markEndColumn);
    };
    const std::vector<Rec> before = model.records;
    bool edits = true;  // whether the step is one that may change records
    const size_t done = undoStepsDone(slot);
    const int kind = in.ConsumeIntegralInRange<int>(0, 12);
    const bool undoOrRedo = kind >= 11;
    if (!undoOrRedo) {
      // As a save leaves it: the records are what the file now holds.
      slot.set(Modified, false);
      savedAt = done;
      saved.records = model.records;
    }
    const char* step = "";
    switch (kind) {
    case 0: {
      step = "typing";
      const char c = in.ConsumeIntegralInRange<int>(0, 20) == 0 ? '\r' : static_cast<char>('a' + in.ConsumeIntegralInRange<int>(0, 3));
      typeCharacter(slot, static_cast<uint8_t>(c), host);
      model.type(record, column, c, insert);
      break;
    }
    case 1:
      step = "Enter";
      virtualKey(slot, ViewKey::Enter, {}, host);
      model.split(record, column);
      break;
    case 2:
      step = "Delete";
      virtualKey(slot, ViewKey::Delete, {}, host);
      if (model.has(record))
        model.deleteArea(record, record, column, column);
      break;
    case 3: {
      step = "area delete";
      if (record > count)
        break;
      markArea();
      const auto [b, c, d, e] = orderedArea();
      virtualKey(slot, ViewKey::Delete, {}, host);
      if (!(b == c && d == e))
        model.deleteArea(b, c, d, e);
      break;
    }
    case 4: {
      step = "typing over an area";
      if (record > count)
        break;
      markArea();
      const auto [b, c, d, e] = orderedArea();
      typeCharacter(slot, 'z', host);
      if (!(b == c && d == e))
        model.deleteArea(b, c, d, e);
      model.type(b, d, 'z', insert);
      break;
    }
    case 5: {
      step = "paste";
      const int kind = in.ConsumeIntegralInRange<int>(0, 5);
      host.clipboard = kind == 0 ? std::nullopt : kind == 1 ? std::optional<std::string>("") : clipboardText(in);
      const bool area = record <= count && in.ConsumeBool();
      if (area)
        markArea();
      const auto [b, c, d, e] = orderedArea();
      virtualKey(slot, ViewKey::Insert, {true, false, false}, host);
      if (record <= count) {
        if (area && !(b == c && d == e))
          model.deleteArea(b, c, d, e);
        model.paste(host.clipboard, b, d);
      }
      break;
    }
    case 6:
      step = "backout";
      characterKey(slot, 'b', {false, true, false}, host);
      if (model.backout) {
        std::string text;
        for (size_t i = 0; i < model.backout->second.size(); ++i)
          text += model.backout->second[i] + (model.backoutJoins[i] ? "" : "\r\n");
        model.paste(text, model.backout->first + 1, 0);
      }
      break;
    case 7: {
      step = "Edit Line";
      if (record > count)
        break;
      const int n = in.ConsumeIntegralInRange<int>(1, 4);
      Lines replacement;
      std::string text;
      for (int i = 0; i < n; ++i) {
        std::string line = randomText(in, 8).substr(0, 256);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        text += (i > 0 ? "\r\n" : "") + line;
        replacement.push_back(line);
      }
      if (!modifyEditedRecord(slot, record, n, text.data(), static_cast<int64_t>(text.size())))
        differ("a failed Edit Line", model, slot);
      model.replace(record, replacement);
      break;
    }
    case 8:
    case 9: {
      const bool cut = in.ConsumeBool();
      step = cut ? "cut" : "copy";
      edits = cut;
      if (record > count)
        break;
      markArea();
      const auto [b, c, d, e] = orderedArea();
      host.clipboard = "unchanged";
      const std::optional<std::string> expected =
          b == c && d == e ? std::nullopt : model.copy(b - 1, c - 1, d - 1, e - 1);
      if (cut)
        virtualKey(slot, ViewKey::Delete, {true, false, false}, host);
      else
        virtualKey(slot, ViewKey::Insert, {false, true, false}, host);
      if (host.clipboard != expected.value_or("unchanged"))
        differ(step, model, slot);
      if (cut && !(b == c && d == e))
        model.deleteArea(b, c, d, e);
      break;
    }
    case 10:
      step = "Tab option";
      edits = false;
      UserSettings.tab = UserSettings.tab != 0 ? 0 : 1;
      model.tabs = UserSettings.tab != 0;
      break;
    case 11:
      step = "undo";
      characterKey(slot, 'z', {false, true, false}, host);
      if (done > 0)
        model.records = history[done - 1];
      break;
    case 12:
      step = "redo";
      characterKey(slot, in.ConsumeBool() ? 'y' : 'Z', {false, true, false}, host);
      if (done + 1 < history.size())
        model.records = history[done + 1];
      break;
    }
    if (actualRecords(slot) != model.texts() || slot.recordCount != static_cast<int>(model.records.size()))
      differ(step, model, slot);
    // The lines the view shows are the lines the file gets.
    if (savedBytes(slot, model.tabs) != model.file(model.tabs))
      differ(step, model, slot, "saved bytes");
    // Every change of records is a step of the history, or goes on with the last one (typing).
    const size_t now = undoStepsDone(slot);
    if (kind == 11) {
      if (now != (done > 0 ? done - 1 : 0))
        differ(step, model, slot, "undo steps");
    } else if (kind == 12) {
      if (now != std::min(done + 1, history.size() - 1))
        differ(step, model, slot, "redo steps");
    } else if (now == done + 1) {
      history.resize(done + 1);
      history.push_back(model.records);
    } else if (now == done && model.records == before) {
      // A step that changed nothing (an empty paste, a key refused) is no step: the history
      // stays as it was, what can be redone included.
    } else if (now == done && (model.records == history[done] || (kind == 0 && done > 0))) {
      // A typed character joins the run before it: the step now ends here.
      history.resize(done + 1);
      history[done] = model.records;
    } else {
      differ(step, model, slot, "a change undo cannot reach");
    }
    if (!undoOrRedo && ((model.records != before && !slot.has(Modified)) || (!edits && slot.has(Modified))))
      differ(step, model, slot, "modified marks");
    if (undoOrRedo && slot.has(Modified) != (undoStepsDone(slot) != savedAt))
      differ(step, model, slot, "modified after undo or redo");
    if (!slot.has(Modified) && savedBytes(slot, model.tabs) != saved.file(model.tabs))
      differ(step, model, slot, "not modified, yet not the saved bytes");
  }

  releaseUndoHistories();
  RecordBlock::freeChain(slot.firstBlock);
  EditPoolBlock::freeChain(slot.editPool);
  slot = ViewSlot{};
  resetViewSlots();
  return 0;
}
