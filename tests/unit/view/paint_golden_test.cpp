// Colouring of whole sample files with the built-in language tables, compared with reference
// renderings: each line is its runs as {colour/background}text, '_' after the colour marking
// the underscored font. TAVIX_UPDATE_GOLDEN=1 writes the references afresh.
//
// golden/keywords.* hold, for each built-in language, every keyword row of the table at least
// once where it stays visible, so that any row's colour, background or underscore shows in its
// reference; a check below keeps it so when rows are added or samples change.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "paint_fixture.h"

namespace {

const std::string TestData = std::string(TAVIX_TEST_DATA) + "/";

std::string readAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> linesOf(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

struct Sample {
  const char* path;  // under the test data folder
  int language;
};

std::ostream& operator<<(std::ostream& out, const Sample& sample)
{
  return out << sample.path;
}

// One sample per built-in language.
const Sample KeywordSamples[] = {
    {"golden/keywords.a37", 1}, {"golden/keywords.asm", 2}, {"golden/keywords.pas", 3},
    {"golden/keywords.pls", 4}, {"golden/keywords.c", 5},   {"golden/keywords.for", 6},
};

class PaintGoldenTest : public PaintTest, public ::testing::WithParamInterface<Sample> {
protected:
  void paintSample()
  {
    load(linesOf(readAll(TestData + GetParam().path)), GetParam().language);
    metrics.height = (slot.recordCount + 1) * metrics.lineHeight;
    paint();
  }

  std::string tagged()
  {
    std::string out;
    for (int row = 1; row <= slot.recordCount; ++row) {
      for (const CanvasCall& call : canvas.textOn(baseline(row))) {
        out += "{" + std::to_string(call.colour) + (call.font == FontVariant::Underscored ? "_" : "") + "/" +
               std::to_string(call.background) + "}" + call.text;
      }
      out += "\n";
    }
    return out;
  }
};

TEST_P(PaintGoldenTest, MatchesTheReference)
{
  paintSample();
  const std::string got = tagged();
  const std::string referencePath = TestData + GetParam().path + ".golden";
  if (std::getenv("TAVIX_UPDATE_GOLDEN") != nullptr)
    std::ofstream(referencePath, std::ios::binary) << got;
  EXPECT_EQ(got, readAll(referencePath));
}

INSTANTIATE_TEST_SUITE_P(Samples, PaintGoldenTest,
                         ::testing::Values(Sample{"paint/branches.a37", 1}, Sample{"paint/comments.c", 5},
                                           Sample{"paint/jumps.asm", 2}));

INSTANTIATE_TEST_SUITE_P(Keywords, PaintGoldenTest, ::testing::ValuesIn(KeywordSamples));

class KeywordSampleTest : public PaintGoldenTest {};

// A wrong colour, background or underscore in any keyword row of the sample's language must
// change the sample's rendering: a row missing from the sample, or always painted over by a
// later row, would let such a fault pass the reference.
TEST_P(KeywordSampleTest, EveryKeywordRowChangeShowsInTheRendering)
{
  const struct {
    const char* what;
    void (*change)(KeywordEntry&);
  } changes[] = {
      {"colour", [](KeywordEntry& e) { e.textColour = e.textColour == 7 ? 16 : 7; }},
      {"background", [](KeywordEntry& e) { e.backColour = e.backColour == -3 ? 17 : -3; }},
      {"underscore", [](KeywordEntry& e) { e.attributes ^= KeywordUnderscored; }},
  };
  paintSample();
  const std::string reference = tagged();
  int rowsOfLanguage = 0;
  for (size_t i = 0; i < static_cast<size_t>(KeywordTable.usableRows()); ++i) {
    const KeywordEntry row = KeywordTable.rows[i];
    if (row.language != GetParam().language)
      continue;
    ++rowsOfLanguage;
    for (const auto& c : changes) {
      resetLanguageTables();
      c.change(KeywordTable.rows[i]);
      paintSample();
      EXPECT_NE(tagged(), reference) << "a changed " << c.what << " of keyword row " << i << " \""
                                     << std::string(row.text, static_cast<size_t>(row.length))
                                     << "\" does not show in " << GetParam().path;
    }
  }
  resetLanguageTables();
  EXPECT_GT(rowsOfLanguage, 0);
}

INSTANTIATE_TEST_SUITE_P(Keywords, KeywordSampleTest, ::testing::ValuesIn(KeywordSamples));

} // namespace
