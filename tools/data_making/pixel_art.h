#pragma once
#include <map>
#include <string>
#include <string_view>

#include "tools/data_making/palette_source.h"
#include "tools/data_making/picture.h"

namespace ruxa {

// Hand-drawn pictures: "key <character> <colour>" lines give each character
// a palette colour (a name of the palette source) or "clear" (the background
// shows: picture 0, mask 255); "picture <name>" blocks hold the rows, one
// character per pixel. Throws std::runtime_error naming the line at fault.
std::map<std::string, MaskedPicture> parsePixelArt(std::string_view text, const PaletteSource& palette,
                                                   const std::string& what);

}  // namespace ruxa
