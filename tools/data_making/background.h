#pragma once
#include "tools/data_making/palette_source.h"
#include "tools/data_making/picture.h"

namespace ruxa {

// The volcanic landscape behind every screen and the title, 320 x 200: a
// night sky lit red from below, a great erupting volcano on the left, a
// smaller smoking one on the right, far ridges and dark hills in front.
// Made by a fixed recipe from the palette's ramps "sky", "haze", "rock",
// "fire", "ember", "smoke" and "star"; the same palette always gives the
// same picture. The game holds it as two halves.
Picture volcanoLandscape(const PaletteSource& palette);

}  // namespace ruxa
