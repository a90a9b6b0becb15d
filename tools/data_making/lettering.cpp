/*
 * Makes the lettering for titles and menus. parseFont and parseShape read "#" and "." drawings
 * into shapes, with 1 for ink. shapeOfText lays glyphs side by side, and scaled enlarges a shape.
 * styled then gives the ink its fill, highlight, outline and shadow, along with a mask that covers
 * only the painted pixels.
 */
#include "tools/data_making/lettering.h"

#include <stdexcept>

#include "tools/data_making/art_text.h"

namespace ruxa {

namespace {

Shape shapeOfRows(const std::vector<std::string>& rows, const std::string& where) {
  // parseArtText has already refused blocks with no rows or with rows of unequal length, so the
  // first row gives the width.
  Shape shape(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x) {
      const char c = rows[y][x];
      if (c != '#' && c != '.') throw std::runtime_error(where + ": a shape is drawn with \"#\" and \".\" only");
      shape.at(x, y) = c == '#';
    }
  return shape;
}

// The length in bytes of the UTF-8 sequence that starts with this byte.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  return 4;
}

// Pixels outside the shape count as empty, which lets the outline and shadow reach past its edges.
bool inked(const Shape& shape, int x, int y) {
  return x >= 0 && y >= 0 && x < shape.width && y < shape.height && shape.at(x, y);
}

// Looks at the 3 x 3 square around (x, y), including the pixel itself.
bool nearInk(const Shape& shape, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (inked(shape, x + dx, y + dy)) return true;
  return false;
}

}  // namespace

Font parseFont(std::string_view text, const std::string& what) {
  const ArtText art = parseArtText(text, {"glyph"}, what);
  Font font;
  for (const ArtDirective& d : art.directives) {
    // Spacing may be given more than once, and the last one wins. A word that is not a number
    // makes std::stoi throw its own exception.
    if (d.words.size() == 2 && d.words[0] == "spacing") {
      font.spacing = std::stoi(d.words[1]);
    } else {
      throw std::runtime_error(what + " line " + std::to_string(d.line) + ": expected \"spacing <n>\"");
    }
  }
  for (const ArtBlock& block : art.blocks) {
    const std::string where = what + " line " + std::to_string(block.line);
    if (block.words.size() != 2) throw std::runtime_error(where + ": expected \"glyph <letter>\"");
    const std::string letter = block.words[1] == "space" ? " " : block.words[1];
    Shape glyph = shapeOfRows(block.rows, where);
    // The first glyph sets the font's height, and every later glyph must match it.
    if (font.height == 0) font.height = glyph.height;
    if (glyph.height != font.height) throw std::runtime_error(where + ": every glyph must have the same height");
    // emplace does not replace an existing glyph, so a second glyph for the same letter is caught
    // here.
    if (!font.glyphs.emplace(letter, std::move(glyph)).second)
      throw std::runtime_error(where + ": a second glyph for " + letter);
  }
  return font;
}

// Works in two passes: the first finds each glyph and the total width, and the second copies the
// glyphs in. Glyphs 5 and 4 wide with a spacing of 1 give a width of 10. Empty text gives a shape
// of width 0.
Shape shapeOfText(const Font& font, std::string_view text) {
  std::vector<const Shape*> glyphs;
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
    const std::string letter(text.substr(i, n));
    i += n;
    const auto found = font.glyphs.find(letter);
    if (found == font.glyphs.end()) throw std::runtime_error("the font has no glyph for \"" + letter + "\"");
    glyphs.push_back(&found->second);
    // Spacing is added before every glyph except the first, so no blank trails the last one.
    width += found->second.width + (glyphs.size() > 1 ? font.spacing : 0);
  }
  Shape out(width, font.height);
  int x = 0;
  for (const Shape* glyph : glyphs) {
    for (int y = 0; y < glyph->height; ++y)
      for (int c = 0; c < glyph->width; ++c) out.at(x + c, y) = glyph->at(c, y);
    // The spacing columns are skipped and never written.
    x += glyph->width + font.spacing;
  }
  return out;
}

Shape parseShape(std::string_view text, const std::string& what) {
  const ArtText art = parseArtText(text, {"shape"}, what);
  if (art.blocks.size() != 1 || !art.directives.empty())
    throw std::runtime_error(what + ": expected one \"shape <name>\" block and nothing else");
  return shapeOfRows(art.blocks.front().rows, what + " line " + std::to_string(art.blocks.front().line));
}

// Nearest-neighbour enlargement: each pixel becomes a block of factor x factor pixels. With a
// factor of 2, out (3, 5) reads shape (1, 2).
Shape scaled(const Shape& shape, int factor) {
  Shape out(shape.width * factor, shape.height * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.at(x, y) = shape.at(x / factor, y / factor);
  return out;
}

MaskedPicture styled(const Shape& shape, const PaletteSource& palette, const LetteringStyle& style) {
  const int w = shape.width + 3, h = shape.height + 3;
  // The mask starts out showing the background everywhere; paint marks each pixel it colours as
  // covered.
  MaskedPicture out{Picture(w, h), Picture(w, h, maskShows)};
  const auto paint = [&](int x, int y, std::uint8_t colour) {
    out.picture.at(x, y) = colour;
    out.mask.at(x, y) = maskCovers;
  };
  const std::uint8_t shadow = palette.index(style.shadow), outline = palette.index(style.outline);
  const std::uint8_t highlight = palette.index(style.highlight), fill = palette.rampFirst(style.fill);
  // Shape coordinates are picture coordinates less one.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = x - 1, sy = y - 1;
      if (inked(shape, sx, sy)) {
        const bool topEdge = !inked(shape, sx, sy - 1);
        // Using a span of 1 for a shape one row high avoids division by zero.
        const int span = shape.height > 1 ? shape.height - 1 : 1;
        // Integer steps down the ramp. With fillTop 1, fillBottom 5 and a height of 9, the span is
        // 8, so row 4 gets entry 1 + 4 x 4 / 8 = 3.
        const int k = style.fillTop + (style.fillBottom - style.fillTop) * sy / span;
        paint(x, y, topEdge ? highlight : static_cast<std::uint8_t>(fill + k));
      } else if (nearInk(shape, sx, sy)) {
        paint(x, y, outline);
      } else if (nearInk(shape, sx - 1, sy - 1)) {
        paint(x, y, shadow);
      }
    }
  return out;
}

}  // namespace ruxa
