#include "services/text/font.h"

#include "services/text/font_glyphs.h"

namespace ruxa {

namespace {

// A drawn row as bits. Evaluated while compiling, so a row that is not eight
// of "#" and "." stops the build instead of showing a wrong glyph.
constexpr std::uint8_t rowBits(const char* row) {
  unsigned bits = 0;
  for (int x = 0; x < 8; ++x) {
    if (row[x] != '#' && row[x] != '.') throw "a glyph row holds eight of '#' and '.'";
    bits = (bits << 1) | (row[x] == '#' ? 1u : 0u);
  }
  if (row[8] != '\0') throw "a glyph row is eight pixels wide";
  return static_cast<std::uint8_t>(bits);
}

constexpr std::array<Glyph, 256> convert() {
  std::array<Glyph, 256> glyphs{};
  for (int code = 0; code < 256; ++code)
    for (int y = 0; y < 8; ++y) glyphs[code][y] = rowBits(font::glyphRows[code][y]);
  return glyphs;
}

constexpr std::array<Glyph, 256> glyphs = convert();

}  // namespace

const Glyph& glyph(std::uint8_t code) { return glyphs[code]; }

}  // namespace ruxa
