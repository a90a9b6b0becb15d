#pragma once
#include <filesystem>

#include "tools/data_making/palette_source.h"
#include "tools/data_making/picture.h"

namespace ruxa {

// The title menu's pictures. The title is drawn at (110, 0) and must stay
// above the menu at y 90; the menu is drawn at (130, 90) with one entry per
// 20-pixel row, beside the cursor at x 100.
constexpr int titleLeft = 110;
constexpr int menuLeft = 130;
constexpr int menuTop = 90;
constexpr int menuRowHeight = 20;
constexpr int menuEntries = 5;

// The title: the shape of assets/lettering/title.txt at twice its size, in
// molten gold with a dark outline.
MaskedPicture titlePicture(const std::filesystem::path& assets, const PaletteSource& palette);

// The menu: the five labels of assets/lettering/menu.txt set in the font of
// assets/lettering/font.txt, each centred in its row.
MaskedPicture menuPicture(const std::filesystem::path& assets, const PaletteSource& palette);

}  // namespace ruxa
