#pragma once
#include <optional>

#include "services/platform/png/indexed_png.h"
#include "tools/data_making/palette_source.h"
#include "tools/data_making/picture.h"

namespace ruxa {

// A game picture as an indexed PNG picture with the game's colours. With a
// mask, the pixels where the background shows (mask 255) take a palette
// index that no covered pixel uses, made transparent. Throws
// std::runtime_error for a mask of another size, a mask not of 0 and 255
// only, or a picture that is not 0 where its mask is 255: drawn by And then
// Or, such pixels would mix with the background, which a PNG cannot hold.
IndexedPicture pngOfPicture(const Picture& picture, const Colours& colours, const std::optional<Picture>& mask);

// An indexed PNG picture as a game picture and its mask: palette indices as
// they are; a pixel whose index is transparent (alpha below 128) becomes 0 in
// the picture and 255 in the mask, every other pixel 0 in the mask.
MaskedPicture pictureOfPng(const IndexedPicture& png);

}  // namespace ruxa
