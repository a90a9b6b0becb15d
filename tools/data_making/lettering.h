#pragma once
#include <map>
#include <string>
#include <string_view>

#include "tools/data_making/palette_source.h"
#include "tools/data_making/picture.h"

namespace ruxa {

// A shape is a picture of 1 (ink) and 0 (nothing): the letters before they
// are given colours.
using Shape = Picture;

// Our own bitmap letters: "spacing <n>" (blank columns between letters) and
// "glyph <letter>" blocks ("glyph space" for the blank) of "#" and "." rows,
// all of one height. Throws std::runtime_error naming the line at fault.
struct Font {
  int height = 0;
  int spacing = 1;
  std::map<std::string, Shape> glyphs;  // by letter, as UTF-8
};
Font parseFont(std::string_view text, const std::string& what);

// A text set in the font; throws std::runtime_error for a letter it lacks.
Shape shapeOfText(const Font& font, std::string_view text);

// A shape drawn on its own: "#" ink, "." nothing, in a "shape <name>" block.
Shape parseShape(std::string_view text, const std::string& what);

Shape scaled(const Shape& shape, int factor);

// How letters are coloured: a fill that runs down a ramp from `fillTop` to
// `fillBottom` (entries of the ramp `fill`), the top edge of each stroke lit
// with `highlight`, a one-pixel `outline` all round and a `shadow` one pixel
// down and right, so the letters read over any background.
struct LetteringStyle {
  std::string fill;
  int fillTop = 0;
  int fillBottom = 0;
  std::string highlight;
  std::string outline;
  std::string shadow;
};

// The coloured letters with their mask; the result is 3 pixels wider and
// higher than the shape (outline left and top, outline and shadow right and
// bottom), the shape itself at (1, 1).
MaskedPicture styled(const Shape& shape, const PaletteSource& palette, const LetteringStyle& style);

}  // namespace ruxa
