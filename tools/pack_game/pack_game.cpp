#include "tools/pack_game/pack_game.h"

#include "game/game_files.h"
#include "game/rules.h"
#include "services/images/image_files.h"
#include "game/states.h"
#include "shell/shell.h"
#include "shell/start_up.h"

namespace ruxa {

PackGame::PackGame(const std::filesystem::path& pack)
    : platform_(pack), services_(platform_.platform()), game_(services_) {
  services_.openScreen();
  setUpPictures(game_);
  loadPalette(game_, paletteName);
}

const Frame& PackGame::drawScreen(int screenNo) {
  // Entered from the left edge at the top: the screen entry then only
  // takes the block under the hero, which is not drawn.
  game_.state = GameState{};
  game_.state.screenNo = static_cast<std::int16_t>(screenNo);
  game_.state.lives = rules::startingLives;
  try {
    enterScreen(game_);
  } catch (...) {
    services_.dataFiles().closeAll();
    throw;
  }
  return frame();
}

GamePictures gamePicturesOf(PackGame& pack) {
  const Pictures& p = pack.pictures();
  GamePictures out;
  out.backLeft = p.backLeft;
  out.backRight = p.backRight;
  out.tile1 = p.tile1;
  out.tile2 = p.tile2;
  out.tile3 = p.tile3;
  out.tileLava = p.tileLava;
  out.lifeIcon = p.lifeIcon;
  out.lifeMask = p.lifeMask;
  out.titleImg = p.titleImg;
  out.titleMask = p.titleMask;
  out.menuImg = p.menuImg;
  out.menuMask = p.menuMask;
  out.heroRight1 = p.heroRight1;
  out.maskRight1 = p.maskRight1;
  const Frame& frame = pack.frame();
  for (int i = 0; i < 256; ++i)
    out.colours[i] = {widen6(frame.palette[i].red), widen6(frame.palette[i].green), widen6(frame.palette[i].blue)};
  return out;
}

namespace {

// The game's services on the folder that holds a file named on the command line.
struct FolderOf {
  explicit FolderOf(const std::filesystem::path& file)
      : platform(file.has_parent_path() ? file.parent_path() : std::filesystem::path(".")),
        services(platform.platform()),
        name(file.filename().string()) {}
  HeadlessPlatform platform;
  Services services;
  std::string name;
};

// The largest image buffer the game can make: 32,768 words.
constexpr int largestBufferIndex = 32767;

}  // namespace

Picture loadPictureFile(const std::filesystem::path& file) {
  FolderOf folder(file);
  ImageBuffer buffer = folder.services.createImageBuffer(largestBufferIndex);
  const long stored = ruxa::loadImageFile(folder.services.folder(), buffer, folder.name);
  const long needed = 4 + static_cast<long>(buffer.width()) * buffer.height();
  // A picture larger than what the file gave: the game's drawing refuses it.
  if (stored < 4 || needed > stored) throw RunTimeError{errors::illegalFunctionCall, file.string()};
  Picture picture(buffer.width(), buffer.height());
  std::copy(buffer.pixels(), buffer.pixels() + picture.pixels.size(), picture.pixels.begin());
  return picture;
}

Colours loadPaletteFile(const std::filesystem::path& file) {
  FolderOf folder(file);
  Game game(folder.services);
  folder.services.openScreen();
  // Every colour black first: those the file does not set stay so.
  for (int i = 0; i < 256; ++i) folder.services.setPaletteEntry(i, 0, 0, 0);
  loadPalette(game, folder.name);
  const Frame& frame = folder.services.screen().frame();
  Colours colours{};
  for (int i = 0; i < 256; ++i)
    colours[i] = {widen6(frame.palette[i].red), widen6(frame.palette[i].green), widen6(frame.palette[i].blue)};
  return colours;
}

const Frame& PackGame::drawTitle() {
  drawTitleMenu(game_);
  showMenuCursor(game_, 90);
  return frame();
}


}  // namespace ruxa
