#include "shell/start_up.h"

#include "shell/error_trap.h"
#include "game/game.h"
#include "shell/shell.h"
#include "game/state_machine.h"

namespace ruxa {

namespace {

struct PictureFile {
  ImageBuffer Pictures::*buffer;
  const std::string Game::*folder;  // nullptr: the name is a full path
  const char* name;
};

void createBuffers(Game& game) {
  Services& svc = game.svc;
  Pictures& p = game.pictures;
  for (ImageBuffer* b : {&p.heroRight1, &p.heroRight2, &p.heroLeft1, &p.heroLeft2, &p.heroDeath, &p.maskRight1,
                         &p.maskRight2, &p.maskLeft1, &p.maskLeft2, &p.maskDeath, &p.underHero, &p.heroComposite})
    *b = svc.createImageBuffer(400);
  p.backLeft = svc.createImageBuffer(32000);
  p.backRight = svc.createImageBuffer(32000);
  for (ImageBuffer* b : {&p.tile1, &p.tile2, &p.tile3, &p.tileLava, &p.lifeIcon, &p.lifeMask})
    *b = svc.createImageBuffer(400);
  p.titleImg = svc.createImageBuffer(3072);
  p.titleMask = svc.createImageBuffer(3072);
  p.menuImg = svc.createImageBuffer(8343);
  p.menuMask = svc.createImageBuffer(8343);
}

void loadPictures(Game& game) {
  static const PictureFile files[] = {
      {&Pictures::heroRight1, &Game::imageFolder, "ruxad1.bsv"},
      {&Pictures::heroRight2, &Game::imageFolder, "ruxad2.bsv"},
      {&Pictures::heroLeft1, &Game::imageFolder, "ruxag1.bsv"},
      {&Pictures::heroLeft2, &Game::imageFolder, "ruxag2.bsv"},
      {&Pictures::heroDeath, &Game::imageFolder, "ruxat1.bsv"},
      {&Pictures::maskRight1, &Game::maskFolder, "mruxad1.bsv"},
      {&Pictures::maskRight2, &Game::maskFolder, "mruxad2.bsv"},
      {&Pictures::maskLeft1, &Game::maskFolder, "mruxag1.bsv"},
      {&Pictures::maskLeft2, &Game::maskFolder, "mruxag2.bsv"},
      {&Pictures::maskDeath, &Game::maskFolder, "mruxat1.bsv"},
      {&Pictures::backLeft, nullptr, "ruxa\\fond\\volc1.bsv"},
      {&Pictures::backRight, nullptr, "ruxa\\fond\\volc2.bsv"},
      {&Pictures::tile1, &Game::imageFolder, "sol1.bsv"},
      {&Pictures::tile2, &Game::imageFolder, "sol2.bsv"},
      {&Pictures::tile3, &Game::imageFolder, "sol3.bsv"},
      {&Pictures::tileLava, &Game::imageFolder, "lave.bsv"},
      {&Pictures::lifeIcon, &Game::imageFolder, "vie.bsv"},
      {&Pictures::lifeMask, &Game::maskFolder, "mvie.bsv"},
      {&Pictures::titleImg, &Game::imageFolder, "titre.bsv"},
      {&Pictures::titleMask, &Game::maskFolder, "mtitre.bsv"},
      {&Pictures::menuImg, &Game::imageFolder, "menu.bsv"},
      {&Pictures::menuMask, &Game::maskFolder, "mmenu.bsv"},
  };
  for (const PictureFile& f : files) {
    const std::string path = f.folder ? game.*f.folder + f.name : std::string(f.name);
    game.svc.loadImageFile(game.pictures.*f.buffer, path);
  }
}

}  // namespace

void setUpPictures(Game& game) {
  game.imageFolder = "ruxa\\bsv\\";
  game.maskFolder = "ruxa\\mask\\";
  game.mapFolder = "ruxa\\map\\";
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
  services.runCompanion("vamur.exe");
  services.clearScreen();
  services.openScreen();
  setUpPictures(game);
  // The final blank is part of the name passed; the file services drop it.
  loadPalette(game, "ruxa\\ruxa.pal ");
  // Emptied: a state file from an earlier run is never taken for this one's.
  services.openDataFile("jeu.jeu", 1, DataFileMode::Output, Durability::UntilNextStart);
  services.closeDataFile(1);
  runStates(game, State::TitleMenu);
}

}  // namespace ruxa
