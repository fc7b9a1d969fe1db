// Colouring of whole sample files with the built-in language tables, compared with reference
// renderings: each line is its runs as {colour/background}text, '_' after the colour marking
// the underscored font. TAVIX_UPDATE_GOLDEN=1 writes the references afresh.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "paint_fixture.h"

namespace {

const std::string PaintData = std::string(TAVIX_TEST_DATA) + "/paint/";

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

class PaintGoldenTest : public PaintTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {
protected:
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
  const auto [name, language] = GetParam();
  load(linesOf(readAll(PaintData + name)), language);
  metrics.height = (slot.recordCount + 1) * metrics.lineHeight;
  paint();
  const std::string got = tagged();
  const std::string referencePath = PaintData + name + ".golden";
  if (std::getenv("TAVIX_UPDATE_GOLDEN") != nullptr)
    std::ofstream(referencePath, std::ios::binary) << got;
  EXPECT_EQ(got, readAll(referencePath));
}

INSTANTIATE_TEST_SUITE_P(Samples, PaintGoldenTest,
                         ::testing::Values(std::make_pair("branches.a37", 1), std::make_pair("comments.c", 5),
                                           std::make_pair("jumps.asm", 2)));

} // namespace
