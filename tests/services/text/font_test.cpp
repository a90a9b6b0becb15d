/*
 * Checks the 8 x 8 font glyphs for all 256 codes. Only codes 0, 32 and 255 may be blank, and no
 * two drawn glyphs may be alike. Two golden pictures compare the drawn output: the whole font as a
 * 16 x 16 grid, and accented game text written over a coloured background.
 */
#include <gtest/gtest.h>

#include <set>

#include "services/text/cp437.h"
#include "services/text/font.h"
#include "services/text/golden.h"
#include "services/text/text_fixture.h"

namespace ruxa::testing {
namespace {

// A glyph is blank when all eight row bytes are 0.
bool blank(const Glyph& g) {
  for (std::uint8_t row : g)
    if (row) return false;
  return true;
}

TEST(Font, DrawsEveryCodeButTheBlankOnesAndNoTwoAlike) {
  std::set<Glyph> seen;
  for (int code = 0; code < 256; ++code) {
    const Glyph& g = glyph(static_cast<std::uint8_t>(code));
    const bool blankByNature = code == 0 || code == 32 || code == 255;
    EXPECT_EQ(blank(g), blankByNature) << "code " << code;
    if (!blankByNature) {
      EXPECT_TRUE(seen.insert(g).second) << "code " << code << " looks like another";
    }
  }
}

// The whole font, 16 codes to a row, as it is drawn: a picture to review.
TEST(Font, MatchesItsGoldenPicture) {
  TextFixture f;
  auto& pixels = f.screen.frame().pixels;
  for (int code = 0; code < 256; ++code) {
    const Glyph& g = glyph(static_cast<std::uint8_t>(code));
    // Sixteen codes of 8 pixels per row make a 128 x 128 square; bit 7 of each row byte is the
    // leftmost pixel, hence 0x80 >> x.
    const int left = (code % 16) * 8, top = (code / 16) * 8;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) pixels[(top + y) * screenWidth + left + x] = (g[y] & (0x80 >> x)) ? 15 : 0;
  }
  expectGolden(f.screen.frame(), 0, 0, 128, 128, "font");
}

// Text as the game writes it, with its accents, over a picture it replaces.
TEST(Font, GameTextMatchesItsGoldenPicture) {
  TextFixture f;
  auto& pixels = f.screen.frame().pixels;
  // The top 24 rows, three text rows, cycle through colours 1 to 5, so the golden picture shows
  // what the text replaces.
  for (int i = 0; i < 320 * 24; ++i) pixels[i] = static_cast<std::uint8_t>(1 + i % 5);
  // The accented strings go through cp437 first, so each accent reaches printText as its single
  // code in the font.
  f.text.printText(cp437(" Fichiers déjà sauvegardés: "), true);
  f.text.printText(cp437("Recommencer depuis le début"), true);
  f.text.printText("Nom du fichier: ABC123", false);
  expectGolden(f.screen.frame(), 0, 0, 320, 24, "game_text");
}

}  // namespace
}  // namespace ruxa::testing
