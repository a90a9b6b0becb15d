/*
 * Converts between the game's masked pictures and indexed PNG pictures. pngOfPicture keeps the
 * indices and the full palette and, given a mask, moves shown pixels onto the highest index no
 * covered pixel uses, made transparent. pictureOfPng undoes that, so a masked picture survives the
 * round trip unchanged.
 */
#include "tools/data_making/png_conversion.h"

#include <array>
#include <stdexcept>

namespace ruxa {

namespace {

// The highest palette index that no covered pixel uses.
int unusedIndex(const Picture& picture, const Picture& mask) {
  std::array<bool, 256> used{};
  for (std::size_t i = 0; i < picture.pixels.size(); ++i)
    if (mask.pixels[i] == maskCovers) used[picture.pixels[i]] = true;
  // The search runs from 255 down, so a figure using 0 to 200 gets 255.
  for (int index = 255; index >= 0; --index)
    if (!used[index]) return index;
  throw std::runtime_error("the picture uses all 256 colours, so none is left for transparency");
}

}  // namespace

IndexedPicture pngOfPicture(const Picture& picture, const Colours& colours, const std::optional<Picture>& mask) {
  IndexedPicture png;
  png.width = picture.width;
  png.height = picture.height;
  png.pixels = picture.pixels;
  for (const Rgb8& c : colours) png.palette.push_back({c.red, c.green, c.blue});
  if (!mask) return png;

  if (mask->width != picture.width || mask->height != picture.height)
    throw std::runtime_error("the mask and the picture differ in size");
  const int clear = unusedIndex(picture, *mask);
  // Covered pixels never use clear, so after this loop clear marks the background alone.
  for (std::size_t i = 0; i < mask->pixels.size(); ++i) {
    if (mask->pixels[i] == maskCovers) continue;
    if (mask->pixels[i] != maskShows || picture.pixels[i] != 0)
      throw std::runtime_error("the mask is not 0 and 255 only, or the picture is not 0 where the mask is 255");
    png.pixels[i] = static_cast<std::uint8_t>(clear);
  }
  // The alpha list stops at clear, and PNG treats indices past its end as opaque. For example,
  // clear 40 gives 41 entries.
  png.alpha.assign(static_cast<std::size_t>(clear) + 1, 255);
  png.alpha[clear] = 0;
  return png;
}

MaskedPicture pictureOfPng(const IndexedPicture& png) {
  MaskedPicture out{Picture(png.width, png.height), Picture(png.width, png.height, maskCovers)};
  for (std::size_t i = 0; i < png.pixels.size(); ++i) {
    const std::uint8_t index = png.pixels[i];
    // Indices past the alpha list count as opaque.
    if (index < png.alpha.size() && png.alpha[index] < 128) {
      out.mask.pixels[i] = maskShows;
    } else {
      out.picture.pixels[i] = index;
    }
  }
  return out;
}

}  // namespace ruxa
