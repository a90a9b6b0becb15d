#include "shell/start_up.h"

#include "game/game_files.h"
#include "shell/error_trap.h"
#include "game/game.h"
#include "shell/shell.h"
#include "game/state_machine.h"

namespace ruxa {

namespace {

void createBuffers(Game& game) {
  for (const ImageBufferFile& b : imageBuffers()) game.pictures.*b.buffer = game.svc.createImageBuffer(b.highestIndex);
}

void loadPictures(Game& game) {
  for (const ImageBufferFile& b : imageBuffers())
    if (b.hasFile()) game.svc.loadImageFile(game.pictures.*b.buffer, b.file());
}

}  // namespace

void setUpPictures(Game& game) {
  game.imageFolder = folders::images;
  game.maskFolder = folders::masks;
  game.mapFolder = folders::maps;
  createBuffers(game);
  loadPictures(game);
}

void startUp(Services& services) {
  Game game(services);
  startUp(game);
}

void startUp(Game& game) {
  Services& services = game.svc;
  GameErrorTrap trap(game);
  services.installTrap(trap);
  // The run ends by an exception; the trap must not outlive it in the services.
  struct TrapRemover {
    Services& services;
    ~TrapRemover() { services.removeTrap(); }
  } remover{services};
  setUpGame(game);
  runStates(game, State::TitleMenu);
}

void setUpGame(Game& game) {
  Services& services = game.svc;
  services.runCompanion("vamur.exe");
  services.clearScreen();
  services.openScreen();
  setUpPictures(game);
  loadPalette(game, paletteName);
  // Emptied: a state file from an earlier run is never taken for this one's.
  services.openDataFile("jeu.jeu", 1, DataFileMode::Output, Durability::UntilNextStart);
  services.closeDataFile(1);
}

}  // namespace ruxa
