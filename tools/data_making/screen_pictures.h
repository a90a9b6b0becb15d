#pragma once
#include <filesystem>

#include "services/images/image_buffer.h"
#include "services/platform/png/indexed_png.h"
#include "services/screen/screen.h"
#include "tools/data_making/map_source.h"
#include "tools/data_making/palette_source.h"

namespace ruxa {

// The pictures of a data tree as the game loads them (tools/pack_game), for
// the drawing that is no screen of the game: the icon.
struct GamePictures {
  ImageBuffer backLeft, backRight;
  ImageBuffer tile1, tile2, tile3, tileLava;
  ImageBuffer lifeIcon, lifeMask;
  ImageBuffer titleImg, titleMask, menuImg, menuMask;
  ImageBuffer heroRight1, maskRight1;
  Colours colours{};
};

// The game's icon, `size` pixels square: the hero standing on a ground tile
// in front of the volcano's glow, a 32 x 32 scene scaled by whole pixels.
IndexedPicture iconPicture(const GamePictures& pictures, int size);

// The screen with the palette the game loads, as 8-bit colours.
IndexedPicture screenPicture(const Screen& screen, const Colours& colours);

// Pictures laid out in a grid of `across` columns, `gap` pixels apart, on
// colour 0; all must have the same size and palette.
IndexedPicture contactSheet(const std::vector<IndexedPicture>& pictures, int across, int gap);

}  // namespace ruxa
