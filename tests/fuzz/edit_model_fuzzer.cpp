// Random editing sessions on random small files: typing, Enter, Delete, area deletes, cut, copy,
// paste, backout and record replacement, each checked against a plain list of strings that
// applies the same rules. Any difference in the records, the clipboard or the count aborts.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "../unit/view/fake_view_host.h"
#include "document/record_classes.h"
#include "document/replace_record.h"
#include "document/view_slot.h"
#include "settings/user_settings.h"
#include "view/backout_store.h"
#include "view/editing.h"
#include "view/select_area.h"
#include "view/view_keys.h"

namespace {

using Lines = std::vector<std::string>;

// The rules, over strings. Records hold their stored bytes; edited records hold what the edit
// made of their expanded text.
struct Model {
  // Indexed from 0, while the editing methods below take record numbers that start at 1.
  Lines records;
  // Follows the Tab option; when set, edits and copies see tabs expanded to blanks.
  bool tabs = false;
  // Empty until the first delete; each later delete that gets as far as storing replaces it.
  std::optional<std::pair<int, Lines>> backout;  // first index, texts
  std::vector<bool> backoutJoins;  // backout text i goes on in text i + 1, with no line end between
  // Which records are pieces of a line cut at the record length that goes on in the next record,
  // as the view had them before the step: copies and the backout store keep such lines whole.
  std::vector<bool> cutBefore;
  // An index outside the snapshot counts as a record with its own line end.
  bool continues(int index) const { return index >= 0 && index < static_cast<int>(cutBefore.size()) && cutBefore[index]; }

  // A tab fills up to the next multiple of 8: in "ab", tab, "c" it becomes six blanks. Edits that
  // start from this text store the blanks, so the edited record loses its tabs.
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
  bool has(int number) const { return number >= 1 && number <= static_cast<int>(records.size()); }

  // A text too long for one record continues in the records after it.
  static Lines pieces(const std::string& text)
  {
    Lines out;
    size_t at = 0;
    // The body runs at least once, so an empty text still gives one empty record. A text of 300
    // characters gives pieces of 256 and 44, and one of 512 gives two with no empty piece after
    // them.
    do {
      out.push_back(text.substr(at, 256));
      at += 256;
    } while (at < text.size());
    return out;
  }
  void replace(int number, const Lines& lines)
  {
    // Lines are cut to record length first, so one long line can become several records and push
    // up the numbers of those after it.
    Lines all;
    for (const std::string& line : lines)
      for (std::string& piece : pieces(line))
        all.push_back(std::move(piece));
    records.erase(records.begin() + (number - 1));
    records.insert(records.begin() + (number - 1), all.begin(), all.end());
  }

  void type(int number, int column, char c, bool insert)
  {
    if (!has(number))
      return;
    const std::string t = shown(records[number - 1]);
    const int length = static_cast<int>(t.size());
    // Columns 0 and 1 both mean the first character.
    const int k0 = std::max(column - 1, 0);
    // Inserting into a full record is refused, but typing over a character in it is allowed
    // because the length stays the same.
    if (k0 >= 256 || (insert && length >= 256))
      return;
    // A cursor beyond the text is reached with blanks: three characters and column 6 give two
    // blanks before the new character.
    std::string head = t.substr(0, std::min(k0, length));
    while (static_cast<int>(head.size()) < k0)
      head += ' ';
    // Inserting keeps the character under the cursor and overtyping drops it: 'x' at column 2 of
    // "abc" gives "axbc" or "axc".
    std::string rest;
    if (insert && k0 < length)
      rest = t.substr(k0);
    else if (!insert && k0 + 1 < length)
      rest = t.substr(k0 + 1);
    // A typed carriage return splits the record. When overtyping, the character under the cursor
    // is lost, so "abc" at column 2 becomes "a" and "c".
    if (c == '\r')
      replace(number, {head, rest});
    else
      replace(number, {head + c + rest});
  }

  // Unlike a typed carriage return, this split keeps every character in both modes, and it has
  // tighter limits on length and column.
  void split(int number, int column)
  {
    if (!has(number))
      return;
    const std::string t = shown(records[number - 1]);
    const int k0 = std::max(column - 1, 0);
    if (t.size() >= 254 || k0 >= 255)
      return;
    // A cursor beyond the text leaves trailing blanks in the first half: "abc" split at column 5
    // gives "abc " and an empty record.
    std::string head = t.substr(0, std::min<size_t>(k0, t.size()));
    head.resize(k0, ' ');
    replace(number, {head, k0 < static_cast<int>(t.size()) ? t.substr(k0) : ""});
  }

  // Takes out record b, column d, up to and including record c, column e. An e of 0 means nothing
  // of record c is taken, and a d of 0 means the area starts ahead of the first column. The
  // affected records go to the backout store before anything changes.
  void deleteArea(int b, int c, int d, int e)
  {
    const int last = e >= 1 ? c : c - 1;
    Lines kept;
    std::vector<bool> joins;
    // A missing record ends the delete here, with the records and the earlier backout text
    // untouched.
    for (int r = b; r <= last; ++r) {
      if (!has(r))
        return;
      kept.push_back(shown(records[r - 1]));
      // The last stored record always gets a line end, even if it was a cut piece, because what
      // follows it is not stored.
      joins.push_back(r < last && continues(r - 1));
    }
    // Whole expanded records are stored, not just the deleted characters. If b equals c and e is
    // 0, the list is empty and a later backout pastes nothing.
    backout = std::make_pair(b - 1, kept);
    backoutJoins = joins;
    const int s = std::max(d, 1);
    if (b == c) {
      if (!has(b))
        return;
      const std::string t = shown(records[b - 1]);
      // Columns 3 to 5 take three characters. An end at or before the start takes one, which is
      // how a plain Delete arrives here.
      const int k = e > s ? e - s + 1 : 1;
      // Deleting one character beyond the end of the text joins the next record to this one. On
      // the last record there is nothing to join, so only the backout store changes.
      if (static_cast<int>(t.size()) < s && k == 1) {
        if (!has(b + 1))
          return;
        const std::string next = shown(records[b]);
        // The next record goes first so that b still names the joined one. The joined text may be
        // cut again if it exceeds a record.
        records.erase(records.begin() + b);
        replace(b, {t + next});
      } else if (!t.empty()) {
        std::string left = t.substr(0, std::min<size_t>(s - 1, t.size()));
        if (s - 1 + k < static_cast<int>(t.size()))
          left += t.substr(s - 1 + k);
        replace(b, {left});
      } else {
        // An empty record with more than one column marked disappears altogether.
        records.erase(records.begin() + (b - 1));
      }
    } else {
      if (e >= 1 && !has(c))
        return;
      // The text after the area must be taken before the records are erased.
      const std::string tail = e >= 1 && static_cast<int>(shown(records[c - 1]).size()) > e
                                   ? shown(records[c - 1]).substr(e)
                                   : std::string();
      const int end = e >= 1 ? c : c - 1;  // last record taken out
      // With both columns 0 the area is whole records: b = 2 and c = 4 remove records 2 and 3 and
      // join nothing.
      if (d < 1 && e < 1) {
        records.erase(records.begin() + (b - 1), records.begin() + end);
      } else {
        const std::string first = d >= 1 ? shown(records[b - 1]).substr(0, std::min<size_t>(d - 1, shown(records[b - 1]).size())) : "";
        // The first record stays as the place for the joined rest: "abcd" from column 3 to column
        // 1 of "xyz" leaves "abyz".
        records.erase(records.begin() + b, records.begin() + end);
        replace(b, {first + tail});
      }
    }
    // Deleting everything leaves one empty record, never an empty file.
    if (records.empty())
      records.push_back("");
  }

  void paste(const std::optional<std::string>& text, int number, int column)
  {
    if (!text || text->empty() || !has(number) || column >= 254)
      return;
    column = std::max(column, 1);
    // Pasting starts from the stored text, not the expanded one, so tabs in the record survive.
    std::string source = records[number - 1];
    // A short record is padded up to the column and gets no line end, so one blank stays behind
    // the pasted text: "x" at column 5 of "ab" gives "ab  x ".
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
        // Skipping without a test relies on an LF after every CR, which the clipboard and backout
        // texts both provide.
        ++i;  // its LF
      } else {
        line += work[i];
      }
    }
    // If only the LF follows the last CR, the text ended with a line end and no further record is
    // due. "x", CR LF, "y" at column 2 of "abc" gives just "ax" and "ybc".
    if (crs == 0 || work.size() - lastCr - 1 > 1)
      lines.push_back(line);
    replace(number, lines);
  }

  // Takes indexes and columns from 0, with the end column included, so callers subtract 1. No
  // value means an empty area, for which the clipboard must stay as it was.
  std::optional<std::string> copy(int s, int e, int sc, int ec) const
  {
    if (e < s || (s == e && sc >= ec))
      return std::nullopt;
    std::string out;
    for (int i = s; i <= e; ++i) {
      const std::string t = shown(records[i]);
      const int from = i == s ? std::clamp(sc, 0, static_cast<int>(t.size())) : 0;
      if (i < e) {
        out += t.substr(from);
        // A cut piece runs straight into the next record, so a long line is copied as one line.
        if (!continues(i))
          out += "\r\n";
      } else {
        const int to = std::clamp(ec + 1, 0, static_cast<int>(t.size()));
        if (to > from)
          out += t.substr(from, to - from);
        // An area that reaches the last character also takes the line end: columns 0 to 2 of "abc"
        // copy it, columns 0 to 1 do not.
        if (ec + 1 >= static_cast<int>(t.size()))
          out += "\r\n";
      }
    }
    return out;
  }
};

Lines actualRecords(const ViewSlot& slot)
{
  Lines out;
  for (int32_t i = 0; i < slot.recordCount; ++i) {
    const std::optional<RecordPosition> at = LocateRecord(slot, i);
    // A record that cannot be located cuts the list short, which shows up as a difference from the
    // model.
    if (!at)
      break;
    out.emplace_back(at->record().text, static_cast<size_t>(at->record().length));
  }
  return out;
}

// Prints both lists side by side, with "-" where one has run out, and aborts so that the fuzzer
// keeps the input.
[[noreturn]] void differ(const char* step, const Model& model, const ViewSlot& slot)
{
  const Lines actual = actualRecords(slot);
  std::fprintf(stderr, "after %s: model has %zu records, view %d\n", step, model.records.size(), slot.recordCount);
  for (size_t i = 0; i < std::max(actual.size(), model.records.size()); ++i)
    std::fprintf(stderr, "  %zu: model '%s' view '%s'\n", i + 1, i < model.records.size() ? model.records[i].c_str() : "-",
                 i < actual.size() ? actual[i].c_str() : "-");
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

} // namespace

// Builds a small file, indexes it, then runs up to 63 steps. Each step is applied to the view and
// to the model, and the two are compared before the next one starts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  FuzzedDataProvider in(data, size);
  // These stores outlive a run, so they are emptied first to make the result depend on the input
  // alone.
  resetViewSlots();
  resetUserSettings();
  releaseBackoutStore();
  releaseRecordClasses();
  // A third of the runs give more than two records of a paste or a backout packed or shared text
  // instead of pool lines, as thousands would get.
  setReplaceLimits(-1, -1, size % 3 == 0 ? 2 : -1);

  // The file: a few lines, some longer than a record, some with tabs.
  std::string file;
  const int lines = in.ConsumeIntegralInRange<int>(1, 8);
  for (int i = 0; i < lines; ++i) {
    std::string line = randomText(in, 10);
    // A stray CR inside a line is removed, so CR appears only in the line ends added below.
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    file += line + "\r\n";
  }
  ViewSlot& slot = ViewSlots[0];
  FakeViewHost host;
  slot.client = &host;
  // The slot points into the local string, which must stay unchanged and alive until the record
  // blocks are freed.
  slot.buffer = file.data();
  slot.fileSize = static_cast<int64_t>(file.size());
  slot.flags2 = InsertMode;
  if (!buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount))
    return 0;
  Model model;
  // Starting from the index rather than from the text gives the model the same cuts in long lines.
  model.records = actualRecords(slot);

  int steps = 0;
  while (in.remaining_bytes() > 0 && ++steps < 64) {
    const int count = static_cast<int>(model.records.size());
    if (count > 400)
      break;  // keep every paste within a block's reach
    // The view spans all records again, so a step does not depend on where an earlier one left the
    // scroll position.
    slot.topRecord = 1;
    slot.bottomRecord = slot.recordCount;
    host.height = 14 * (slot.recordCount + 4);
    // The record may be one past the last and the column beyond the record length, to try
    // positions where keys must change nothing.
    const int record = in.ConsumeIntegralInRange<int>(1, count + 1);
    const int column = in.ConsumeIntegralInRange<int>(0, 262);
    slot.markRecord = slot.markEndRecord = record;
    slot.markColumn = slot.markEndColumn = column;
    slot.set(AreaMarked, false);
    const bool insert = in.ConsumeBool();
    slot.flags2 = insert ? InsertMode : 0;
    // Only the end is moved, and it may lie before the start, so the area can run backwards.
    const auto markArea = [&] {
      slot.markEndRecord = in.ConsumeIntegralInRange<int>(1, count);
      slot.markEndColumn = in.ConsumeIntegralInRange<int>(0, 262);
      slot.set(AreaMarked, true);
    };
    // The area as the keys see it once ordered, and whether it is empty.
    const auto orderedArea = [&] {
      // Ordering a copy leaves the slot as marked, so the key handler still has to order the area
      // itself. This must run before the key changes the marks.
      ViewSlot copy = slot;
      orderSelectArea(copy);
      return std::make_tuple(copy.markRecord, copy.markEndRecord, copy.markColumn, copy.markEndColumn);
    };
    model.cutBefore.assign(static_cast<size_t>(slot.recordCount), false);
    // The model holds text only, so it has to learn from the view which records end in a cut.
    for (int32_t i = 0; i < slot.recordCount; ++i)
      model.cutBefore[static_cast<size_t>(i)] = LocateRecord(slot, i)->record().lineEnd == EndCut;
    const char* step = "";
    switch (in.ConsumeIntegralInRange<int>(0, 10)) {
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
      // Equal start and end make an empty area, and then neither the records nor the backout store
      // may change.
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
      // The character lands at the ordered start of the area, which may be its marked end.
      model.type(b, d, 'z', insert);
      break;
    }
    case 5: {
      step = "paste";
      const int kind = in.ConsumeIntegralInRange<int>(0, 5);
      // Covers a clipboard with no text, one with an empty text, and ordinary lines.
      host.clipboard = kind == 0 ? std::nullopt : kind == 1 ? std::optional<std::string>("") : clipboardText(in);
      const bool area = record <= count && in.ConsumeBool();
      if (area)
        markArea();
      const auto [b, c, d, e] = orderedArea();
      virtualKey(slot, ViewKey::Insert, {true, false, false}, host);
      if (record <= count) {
        // The marked area is replaced: it is deleted first, then the text goes in at its start.
        if (area && !(b == c && d == e))
          model.deleteArea(b, c, d, e);
        model.paste(host.clipboard, b, d);
      }
      break;
    }
    case 6:
      step = "backout";
      characterKey(slot, 'b', {false, true, false}, host);
      // The stored records go in ahead of the record where the delete began. The store is kept, so
      // a second backout inserts them again.
      if (model.backout) {
        std::string text;
        for (size_t i = 0; i < model.backout->second.size(); ++i)
          text += model.backout->second[i] + (model.backoutJoins[i] ? "" : "\r\n");
        model.paste(text, model.backout->first + 1, 0);
      }
      break;
    case 7: {
      step = "replace";
      if (record > count)
        break;
      const int n = in.ConsumeIntegralInRange<int>(1, 4);
      Lines replacement;
      std::string text;
      for (int i = 0; i < n; ++i) {
        std::string line = randomText(in, 8).substr(0, 256);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        // The separator stands between lines only, so the text holds exactly n lines even when the
        // last one is empty.
        text += (i > 0 ? "\r\n" : "") + line;
        replacement.push_back(line);
      }
      const std::optional<RecordPosition> at = LocateRecord(slot, record - 1);
      if (!ReplaceRecord(n, *at, text.data(), static_cast<int64_t>(text.size()), slot))
        differ("a failed replacement", model, slot);
      model.replace(record, replacement);
      break;
    }
    case 8:
    case 9: {
      const bool cut = in.ConsumeBool();
      step = cut ? "cut" : "copy";
      if (record > count)
        break;
      markArea();
      const auto [b, c, d, e] = orderedArea();
      // A known text shows whether an empty area wrongly touched the clipboard.
      host.clipboard = "unchanged";
      const std::optional<std::string> expected =
          b == c && d == e ? std::nullopt : model.copy(b - 1, c - 1, d - 1, e - 1);
      if (cut)
        virtualKey(slot, ViewKey::Delete, {true, false, false}, host);
      else
        virtualKey(slot, ViewKey::Insert, {false, true, false}, host);
      if (host.clipboard != expected.value_or("unchanged"))
        differ(step, model, slot);
      // The expected copy was taken from the model before this delete, while the records were
      // still whole.
      if (cut && !(b == c && d == e))
        model.deleteArea(b, c, d, e);
      break;
    }
    case 10:
      step = "Tab option";
      // Switching the option rewrites no record; it only changes how later edits and copies read
      // the tabs.
      UserSettings.tab = UserSettings.tab != 0 ? 0 : 1;
      model.tabs = UserSettings.tab != 0;
      break;
    }
    // The count is checked by itself as well, since the list read from the view can stop before
    // it.
    if (actualRecords(slot) != model.records || slot.recordCount != static_cast<int>(model.records.size()))
      differ(step, model, slot);
  }

  // Both chains are freed while the slot still points to them; clearing it first would lose them.
  RecordBlock::freeChain(slot.firstBlock);
  EditPoolBlock::freeChain(slot.editPool);
  slot = ViewSlot{};
  resetViewSlots();
  return 0;
}
