/*
 * Builds the table of the image buffers the start-up creates and loads, and turns a screen number
 * into its map file's path. The table is a function-local static, so it is built on the first
 * call, and every later call returns the same array. Each entry ties a `Pictures` member to its
 * folder and file, its buffer size, the largest picture that fits where the game draws it, and,
 * for a mask, the file of the picture it masks.
 */
#include "game/game_files.h"

namespace ruxa {

const std::array<ImageBufferFile, 24>& imageBuffers() {
  // Hero frames and tiles are drawn anywhere up to (300, 180); the rest at
  // their fixed places: the backgrounds at (0, 0) and (160, 0), the life icon
  // at (0, 0), the title at (110, 0) and the menu at (130, 90).
  static const char* const anywhere = "anywhere on the grid, up to (300, 180)";
  using P = Pictures;
  using namespace folders;
  // The order is the start-up's order of creation and loading. The two entries with no folder and
  // no name answer false to hasFile(); the game fills those buffers itself. A highestIndex of 400
  // gives a buffer of 401 words. Each maskOf is folders::images joined to the name of the picture
  // it masks.
  static const std::array<ImageBufferFile, 24> files{{
      {&P::heroRight1, images, "ruxad1.bsv", 400, 20, 20, anywhere, nullptr},
      {&P::heroRight2, images, "ruxad2.bsv", 400, 20, 20, anywhere, nullptr},
      {&P::heroLeft1, images, "ruxag1.bsv", 400, 20, 20, anywhere, nullptr},
      {&P::heroLeft2, images, "ruxag2.bsv", 400, 20, 20, anywhere, nullptr},
      {&P::heroDeath, images, "ruxat1.bsv", 400, 20, 20, anywhere, nullptr},
      {&P::maskRight1, masks, "mruxad1.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxad1.bsv"},
      {&P::maskRight2, masks, "mruxad2.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxad2.bsv"},
      {&P::maskLeft1, masks, "mruxag1.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxag1.bsv"},
      {&P::maskLeft2, masks, "mruxag2.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxag2.bsv"},
      {&P::maskDeath, masks, "mruxat1.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxat1.bsv"},
      {&P::underHero, nullptr, nullptr, 400, 22, 22, anywhere, nullptr},
      {&P::heroComposite, nullptr, nullptr, 400, 20, 20, anywhere, nullptr},
      {&P::backLeft, backgrounds, "volc1.bsv", 32000, 320, 200, "at (0, 0)", nullptr},
      {&P::backRight, backgrounds, "volc2.bsv", 32000, 160, 200, "at (160, 0)", nullptr},
      {&P::tile1, images, "sol1.bsv", 400, 20, 20, anywhere, nullptr},
      {&P::tile2, images, "sol2.bsv", 400, 20, 20, anywhere, nullptr},
      {&P::tile3, images, "sol3.bsv", 400, 20, 20, anywhere, nullptr},
      {&P::tileLava, images, "lave.bsv", 400, 20, 20, anywhere, nullptr},
      {&P::lifeIcon, images, "vie.bsv", 400, 320, 200, "at (0, 0)", nullptr},
      {&P::lifeMask, masks, "mvie.bsv", 400, 320, 200, "at (0, 0)", "ruxa\\bsv\\vie.bsv"},
      {&P::titleImg, images, "titre.bsv", 3072, 210, 200, "at (110, 0)", nullptr},
      {&P::titleMask, masks, "mtitre.bsv", 3072, 210, 200, "at (110, 0)", "ruxa\\bsv\\titre.bsv"},
      {&P::menuImg, images, "menu.bsv", 8343, 190, 110, "at (130, 90)", nullptr},
      {&P::menuMask, masks, "mmenu.bsv", 8343, 190, 110, "at (130, 90)", "ruxa\\bsv\\menu.bsv"},
  }};
  return files;
}

// The checked at() refuses a number outside 1 to 10. Screen 0 gives index -1, which becomes a huge
// size and throws std::out_of_range, as screen 11 does.
std::string mapFile(int screenNo) { return folders::maps + std::string(mapNames.at(screenNo - 1)); }

}  // namespace ruxa
