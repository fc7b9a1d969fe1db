// Code page 437: the glyph drawn for each byte, and the record character that takes each byte
// out of a record and back.

#include <gtest/gtest.h>

#include <set>

#include "settings/code_page_437.h"

namespace {

TEST(CodePage437Test, EveryByteComesBackFromItsRecordCharacter)
{
  std::set<char16_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char16_t character = recordCharacter(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(character).second) << "byte " << b << " shares its character";
    EXPECT_EQ(recordByte(character), std::optional<uint8_t>(static_cast<uint8_t>(b))) << "byte " << b;
  }
}

TEST(CodePage437Test, GlyphsAndRecordCharacters)
{
  struct Case {
    uint8_t byte;
    char16_t drawn;
    char16_t exchanged;
  };
  const Case cases[] = {
      {0x00, u' ', u'\u2400'},      // drawn blank, but a blank would come back as 0x20
      {0x20, u' ', u' '},
      {0x09, u'\u25CB', u'\t'},     // tab stops and other programs want the tab itself
      {0x0D, u'\u266A', u'\r'},
      {0x0A, u'\u25D9', u'\n'},
      {0x1A, u'\u2192', u'\u2192'},
      {0x41, u'A', u'A'},
      {0x7F, u'\u2302', u'\u2302'},
      {0x81, u'\u00FC', u'\u00FC'},
      {0x82, u'\u00E9', u'\u00E9'},
      {0xE9, u'\u0398', u'\u0398'},
      {0xFF, u'\u00A0', u'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437ToUnicode(c.byte), c.drawn) << int(c.byte);
    EXPECT_EQ(recordCharacter(c.byte), c.exchanged) << int(c.byte);
  }
  // The glyph drawn for a control byte stands for that byte too; a character of no byte, none.
  EXPECT_EQ(recordByte(u'\u25CB'), std::optional<uint8_t>(0x09));
  EXPECT_EQ(recordByte(u'\u4E00'), std::nullopt);
  EXPECT_EQ(recordByte(u'\u00E4'), std::optional<uint8_t>(0x84));
}

} // namespace

namespace {

// Record text in each encoding, as the clipboard and the entry fields take it: every byte comes
// back, and a character the encoding cannot hold is refused.
TEST(RecordCharactersTest, BytesGoOverInTheViewsEncodingAndComeBack)
{
  struct Case {
    TextEncoding encoding;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {TextEncoding::Utf8, "caf\xC3\xA9 \xE6\x97\xA5", u"caf\u00E9 \u65E5"},
      {TextEncoding::Utf8, "\xF0\x9F\x98\x80", u"\U0001F600"},
      // A NUL is the symbol for null, a control byte itself, TAB CR LF stay.
      {TextEncoding::Utf8, std::string("a\0\x01\t\r\n", 6), u"a\u2400\u0001\t\r\n"},
      // Bytes that begin no character are kept one each.
      {TextEncoding::Utf8, "x\xFF\xC3", u"x\xDCFF\xDCC3"},
      {TextEncoding::Latin1, "caf\xE9 \x85", u"caf\u00E9 \u0085"},
      {TextEncoding::Cp437, "caf\x82", u"caf\u00E9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recordCharacters(c.bytes, c.encoding), c.text) << encodingName(c.encoding) << " " << c.bytes;
    EXPECT_EQ(recordBytesOf(c.text, c.encoding), std::optional<std::string>(c.bytes)) << encodingName(c.encoding);
  }
  const struct {
    TextEncoding encoding;
    std::u16string text;
    char32_t refused;
  } refusals[] = {
      {TextEncoding::Cp437, u"a\u20ACb", U'\u20AC'},
      {TextEncoding::Latin1, u"\u00E9\u0391", U'\u0391'},
      {TextEncoding::Latin1, u"\U0001F600", U'\U0001F600'},
      {TextEncoding::Utf8, u"a\xD800", 0xD800},  // half a character
  };
  for (const auto& r : refusals) {
    char32_t refused = 0;
    EXPECT_EQ(recordBytesOf(r.text, r.encoding, &refused), std::nullopt) << encodingName(r.encoding);
    EXPECT_EQ(refused, r.refused) << encodingName(r.encoding);
  }
  // What is only shown: a bad byte is the replacement character.
  EXPECT_EQ(recordGlyphCharacters("x\xFF\xC3\xA9", TextEncoding::Utf8), u"x\uFFFD\u00E9");
  EXPECT_EQ(recordGlyphCharacters("\x82", TextEncoding::Cp437), u"\u00E9");
}

} // namespace
