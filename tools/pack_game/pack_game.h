#pragma once
#include <filesystem>
#include <string>

#include "game/game.h"
#include "services/platform/headless/headless_platform.h"
#include "services/platform/png/indexed_png.h"
#include "services/services.h"
#include "tools/data_making/picture.h"
#include "tools/data_making/screen_pictures.h"

namespace ruxa {

// The game itself, set up headless on a pack (a game folder that comes from
// anyone), for the tools that show or judge what the game would do with it.
// Every file is read by the game's own code, through the game's folder and
// its data-file reader: names found as the game finds them, nothing outside
// the folder reached, no link followed, no FIFO waited on, no device read,
// each read bounded as the game's. Nothing is ever written into the pack.
// Failures are the game's own: RunTimeError, with the game's number.
class PackGame {
 public:
  // Loads the 22 pictures and the palette by the start-up's own steps.
  explicit PackGame(const std::filesystem::path& pack);
  PackGame(const PackGame&) = delete;
  PackGame& operator=(const PackGame&) = delete;

  // The screen as the game's screen entry draws it, with no hero: the
  // background halves, the tiles of the map as play's lookups read them
  // from the pack (line ends, commas, counts and all), the life icon. A map
  // the game cannot read fails as in the game (53, 62, ...).
  const Frame& drawScreen(int screenNo);

  // The title menu as it first shows, the cursor on its first entry, drawn
  // by the menu's own steps.
  const Frame& drawTitle();

  const Pictures& pictures() const { return game_.pictures; }
  const Frame& frame() { return services_.screen().frame(); }
  // The screen's picture with the palette the game loaded, 8 bits a component.
  IndexedPicture screenPicture() { return pictureOfFrame(frame()); }
  Services& services() { return services_; }

 private:
  HeadlessPlatform platform_;
  Services services_;
  Game game_;
};

// The pictures and the palette the game loaded, for the drawing that is no
// screen of the game (the renderer's icon).
GamePictures gamePicturesOf(PackGame& pack);

// One picture file or palette file named on the command line, read by the
// game's own loader from the file's folder, with the same care: the name
// must be one the game can read (8 + 3), the file a regular one and no
// link, a picture at most as large as the game's largest buffer (65,536
// bytes). A palette gives the colours the game would set, any count of them,
// the others left black. Failures are the game's: RunTimeError.
Picture loadPictureFile(const std::filesystem::path& file);
Colours loadPaletteFile(const std::filesystem::path& file);

}  // namespace ruxa
