// Record text in the view's encoding: which characters its bytes stand for, the columns each
// takes, columns to bytes and back, tab stops, and the scan that tells a UTF-8 file on loading.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/record_columns.h"
#include "settings/text_encoding.h"
#include "settings/utf8_scan.h"
#include "../../utf8_reference.h"

namespace {

// "aé日\xFFb": a, é (2 bytes), 日 (3 bytes, two columns), a bad byte, b.
const std::string Mixed = "a\xC3\xA9\xE6\x97\xA5\xFF" "b";

TEST(RecordColumnsTest, ColumnsOfEachByteAndBytesOfEachColumn)
{
  struct Case {
    const char* name;
    std::string text;
    TextEncoding encoding;
    int columns;
    std::vector<int> columnOfByte;  // for bytes 0..length, one past the end included
    std::vector<int> byteOfColumn;  // for columns 0..columns, one past the end included
  };
  const Case cases[] = {
      {"ascii is plain", "ab", TextEncoding::Utf8, 2, {0, 1, 2}, {0, 1, 2}},
      {"one byte a column in code page 437", "\xC3\xA9", TextEncoding::Cp437, 2, {0, 1, 2}, {0, 1, 2}},
      {"one byte a column in Latin-1", "\xC3\xA9", TextEncoding::Latin1, 2, {0, 1, 2}, {0, 1, 2}},
      {"accented, wide and bad bytes", Mixed, TextEncoding::Utf8, 6, {0, 1, 1, 2, 2, 2, 4, 5, 6},
       {0, 1, 3, 3, 6, 7, 8}},
      {"a sequence cut by the end is bad bytes", "x\xE6\x97", TextEncoding::Utf8, 3, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {"an overlong form is bad bytes", "\xC0\xAF", TextEncoding::Utf8, 2, {0, 1, 2}, {0, 1, 2}},
      {"a surrogate is bad bytes", "\xED\xA0\x80", TextEncoding::Utf8, 3, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {"four bytes, wide", "\xF0\xA0\x80\x80z", TextEncoding::Utf8, 3, {0, 0, 0, 0, 2, 3}, {0, 0, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordColumns columns(c.text.data(), static_cast<int>(c.text.size()), c.encoding);
    EXPECT_EQ(columns.columns(), c.columns);
    for (size_t i = 0; i < c.columnOfByte.size(); ++i)
      EXPECT_EQ(columns.columnOfByte(static_cast<int>(i)), c.columnOfByte[i]) << "byte " << i;
    for (size_t i = 0; i < c.byteOfColumn.size(); ++i)
      EXPECT_EQ(columns.byteOfColumn(static_cast<int>(i)), c.byteOfColumn[i]) << "column " << i;
    // Past the end, where the cursor may stand, a column is a byte.
    EXPECT_EQ(columns.byteOfColumn(c.columns + 5), static_cast<int>(c.text.size()) + 5);
  }
}

TEST(RecordColumnsTest, StepsGoByWholeCharacters)
{
  const RecordColumns columns(Mixed.data(), static_cast<int>(Mixed.size()), TextEncoding::Utf8);
  std::vector<int> forward;
  for (int at = 0; at < static_cast<int>(Mixed.size()); at = columns.nextCharacter(at))
    forward.push_back(at);
  EXPECT_EQ(forward, (std::vector<int>{0, 1, 3, 6, 7}));
  std::vector<int> back;
  for (int at = static_cast<int>(Mixed.size()); at > 0; at = columns.previousCharacter(at))
    back.push_back(at);
  EXPECT_EQ(back, (std::vector<int>{8, 7, 6, 3, 1}));
  // Columns from 1, 0 before the first: the cursor's own count.
  EXPECT_EQ(columns.displayColumn(4), 3);  // byte column 4 is the first byte of 日
  EXPECT_EQ(columns.byteColumn(4), 4);     // its right half
  EXPECT_EQ(columns.byteColumn(0), 0);
}

TEST(RecordColumnsTest, TabsStopAtEveryEighthColumnOfCharacters)
{
  struct Case {
    std::string text;
    TextEncoding encoding;
    std::string expanded;
  };
  const Case cases[] = {
      {"a\tb", TextEncoding::Utf8, "a       b"},
      // é is two bytes but one column: the tab fills seven columns, as after any one character.
      {"\xC3\xA9\tb", TextEncoding::Utf8, "\xC3\xA9       b"},
      {"\xC3\xA9\tb", TextEncoding::Cp437, "\xC3\xA9      b"},
      // 日 takes two columns.
      {"\xE6\x97\xA5\tb", TextEncoding::Utf8, "\xE6\x97\xA5      b"},
      {"\xFF\tb", TextEncoding::Utf8, "\xFF       b"},
  };
  for (const Case& c : cases) {
    char area[64];
    const int n = expandTabsInColumns(c.text.data(), static_cast<int>(c.text.size()), area, sizeof area, c.encoding);
    EXPECT_EQ(std::string(area, static_cast<size_t>(n)), c.expanded) << c.text;
  }
}

TEST(RecordColumnsTest, StoredAndExpandedByteColumnsMapBothWays)
{
  // "a\tbc\té": a on 1, the tab's blanks on 2-8, b on 9, c on 10, the tab on 11-16, é on 17-18.
  const std::string text = "a\tbc\t\xC3\xA9";
  const int length = static_cast<int>(text.size());
  const struct {
    int stored;
    int expanded;
  } both[] = {{1, 1}, {2, 2}, {3, 9}, {4, 10}, {5, 11}, {6, 17}, {8, 19}, {10, 21}};
  for (const auto& c : both) {
    EXPECT_EQ(expandedByteColumn(text.data(), length, c.stored, TextEncoding::Utf8), c.expanded) << c.stored;
    EXPECT_EQ(storedByteColumn(text.data(), length, c.expanded, TextEncoding::Utf8), c.stored) << c.expanded;
  }
  // Among a tab's blanks, the tab itself; on a character's second byte, its first.
  EXPECT_EQ(storedByteColumn(text.data(), length, 5, TextEncoding::Utf8), 2);
  EXPECT_EQ(storedByteColumn(text.data(), length, 16, TextEncoding::Utf8), 5);
  EXPECT_EQ(storedByteColumn(text.data(), length, 18, TextEncoding::Utf8), 6);
  EXPECT_EQ(expandedByteColumn(text.data(), length, 0, TextEncoding::Utf8), 0);
  // Without tabs both are the same column.
  EXPECT_EQ(expandedByteColumn("abc", 3, 3, TextEncoding::Cp437), 3);
  EXPECT_EQ(storedByteColumn("abc", 3, 5, TextEncoding::Cp437), 5);
}

TEST(TextEncodingTest, CharactersTheEncodingsHoldAndRefuse)
{
  struct Case {
    TextEncoding encoding;
    char32_t code;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {TextEncoding::Utf8, U'\u00E9', std::string("\xC3\xA9")},
      {TextEncoding::Utf8, U'\u20AC', std::string("\xE2\x82\xAC")},
      {TextEncoding::Utf8, U'\U0001F600', std::string("\xF0\x9F\x98\x80")},
      {TextEncoding::Utf8, 0xD800, std::nullopt},
      {TextEncoding::Cp437, U'\u00E9', std::string("\x82")},
      {TextEncoding::Cp437, U'\u20AC', std::nullopt},
      {TextEncoding::Latin1, U'\u00E9', std::string("\xE9")},
      {TextEncoding::Latin1, U'\u20AC', std::nullopt},
      {TextEncoding::Latin1, U'a', std::string("a")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(encodeCharacter(c.encoding, c.code), c.bytes) << encodingName(c.encoding) << " " << int(c.code);
  // What is written decodes to the same character.
  const std::string euro = *encodeCharacter(TextEncoding::Utf8, U'\u20AC');
  EXPECT_EQ(decodeCharacter(TextEncoding::Utf8, euro.data(), 3, 0).code, U'\u20AC');
  EXPECT_EQ(decodeCharacter(TextEncoding::Latin1, "\xE9", 1, 0).code, U'\u00E9');
  EXPECT_EQ(decodeCharacter(TextEncoding::Cp437, "\x82", 1, 0).code, U'\u00E9');
}

// Feeds `text` cut into parts at `cuts`, each part fed in pieces of `piece` bytes, and joins the
// parts in order, as the loading threads do.
Utf8Scan scanInParts(const std::string& text, const std::vector<size_t>& cuts, size_t piece)
{
  std::vector<Utf8Scan> parts;
  size_t from = 0;
  std::vector<size_t> ends = cuts;
  ends.push_back(text.size());
  for (size_t end : ends) {
    Utf8Scan scan(from > 0);
    for (size_t at = from; at < end; at += piece)
      scan.feed(text.data() + at, std::min(piece, end - at));
    parts.push_back(scan);
    from = end;
  }
  Utf8Scan whole = parts[0];
  for (size_t k = 1; k < parts.size(); ++k)
    whole.join(parts[k]);
  return whole;
}

TEST(Utf8ScanTest, AFileIsUtf8WhereverItsPartsAreCut)
{
  struct Case {
    const char* name;
    std::string text;
    bool utf8;  // valid, whole and with a character of more than one byte
  };
  const std::string longAscii(40, 'x');
  const Case cases[] = {
      {"plain ascii is not", longAscii, false},
      {"accented and wide", longAscii + "\xC3\xA9 \xE6\x97\xA5\n" + longAscii + "\xF0\x9F\x98\x80", true},
      {"code page 437 bytes", longAscii + "\x82\x81" + longAscii, false},
      {"a character cut by the end", longAscii + "\xE6\x97", false},
      {"a lone continuation byte", longAscii + "\xA9" + longAscii, false},
      {"five continuation bytes", longAscii + "\xF0\x9F\x98\x80\x80" + longAscii, false},
      {"a lead byte then ascii", longAscii + "\xE6x" + longAscii, false},
      {"a third byte that continues nothing", longAscii + "\xE6\x97x" + longAscii, false},
      {"an overlong form", longAscii + "\xE0\x80\x80" + longAscii, false},
      {"a surrogate", longAscii + "\xED\xA0\x80" + longAscii, false},
      {"past the last character", longAscii + "\xF4\x90\x80\x80" + longAscii, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every place a part may be cut, alone and beside another cut; pieces of 1, 3 and 8 bytes
    // and whole parts.
    for (size_t cut = 1; cut < c.text.size(); ++cut) {
      for (const std::vector<size_t>& cuts : {std::vector<size_t>{cut}, std::vector<size_t>{cut, std::min(cut + 1, c.text.size() - 1)}}) {
        if (cuts.size() == 2 && cuts[1] <= cuts[0])
          continue;
        for (size_t piece : {size_t{1}, size_t{3}, size_t{8}, size_t{1000}}) {
          const Utf8Scan scan = scanInParts(c.text, cuts, piece);
          ASSERT_EQ(scan.complete() && scan.multiByte(), c.utf8) << "cut at " << cut << " pieces of " << piece;
        }
      }
    }
  }
}

TEST(Utf8ScanTest, AgreesWithAByteByByteCheckOnMixedText)
{
  // Characters of every length and the bytes that break them, strung together at random so that
  // they fall on every place of the sixteen-byte blocks and across them.
  const std::vector<std::string> pieces = {
      "a", "bcdefgh", std::string(16, 'x'), "\xC3\xA9", "\xDF\xBF", "\xE6\x97\xA5", "\xE0\xA0\x80",
      "\xED\x9F\xBF", "\xEF\xBF\xBF", "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF0\x9F\x98\x80",
      "\x80", "\xBF", "\xC0\x80", "\xC1\xBF", "\xC3", "\xE6\x97", "\xE0\x9F\xBF", "\xED\xA0\x80",
      "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "\xF0\x9F\x98"};
  // Valid pieces come far more often, so that long valid texts are common.
  const size_t validPieces = 12;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  int valid = 0;
  // 32 bytes at a time where the processor can, and 16 as every processor can.
  for (int round = 0; round < 40000; ++round) {
    Utf8Scan::allowWideBlocks(round % 2 == 0);
    std::string text;
    const size_t count = next() % 24;
    for (size_t k = 0; k < count; ++k)
      text += pieces[next() % 10 != 0 ? next() % validPieces : next() % pieces.size()];
    const bool expected = plainlyUtf8(text);
    valid += expected ? 1 : 0;
    Utf8Scan whole;
    whole.feed(text.data(), text.size());
    ASSERT_EQ(whole.complete() && whole.multiByte(), expected) << round;
    if (text.size() > 2) {
      const size_t cut = 1 + next() % (text.size() - 1);
      const Utf8Scan parted = scanInParts(text, {cut}, 1 + next() % 40);
      ASSERT_EQ(parted.complete() && parted.multiByte(), expected) << round << " cut at " << cut;
    }
  }
  Utf8Scan::allowWideBlocks(true);
  // Both answers came often.
  EXPECT_GT(valid, 4000);
  EXPECT_LT(valid, 36000);
}

} // namespace
