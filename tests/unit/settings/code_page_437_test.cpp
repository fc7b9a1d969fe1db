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
