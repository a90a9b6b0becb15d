/*
 * Draws the title screen, then moves the hero cursor over five entries, at y 90 to 170 in steps of
 * 20, with the up and down keys. Each pass saves the block under the cursor, draws the hero, holds
 * it there, puts the block back and reads one key. Enter turns the row into the next state, and
 * the last entry ends the run.
 */
#include "services/errors/error_trap.h"
#include "game/keys.h"
#include "game/rules.h"
#include "shell/shell.h"

namespace ruxa {

void drawTitleMenu(Game& game) {
  Services& svc = game.svc;
  Pictures& p = game.pictures;
  svc.clearScreen();
  // Xor on the cleared screen shows the halves as they are.
  svc.putImage(0, 0, p.backLeft, PutAction::Xor);
  svc.putImage(160, 0, p.backRight, PutAction::Xor);
  svc.putImage(110, 0, p.titleMask, PutAction::And);
  svc.putImage(110, 0, p.titleImg, PutAction::Or);
  svc.putImage(130, 90, p.menuMask, PutAction::And);
  svc.putImage(130, 90, p.menuImg, PutAction::Or);
}

void showMenuCursor(Game& game, int menuY) {
  Services& svc = game.svc;
  Pictures& p = game.pictures;
  // Taken before the hero is drawn, so the block put back at the end of each pass is the bare
  // background.
  svc.getImage(100, menuY, 120, menuY + 20, p.underHero);
  svc.putImage(100, menuY, p.maskRight1, PutAction::And);
  svc.putImage(100, menuY, p.heroRight1, PutAction::Or);
}

State titleMenu(Game& game) {
  Services& svc = game.svc;
  Pictures& p = game.pictures;
  svc.keyContext(KeyContext::Menu);
  drawTitleMenu(game);

  int menuY = 90;
  for (;;) {
    showMenuCursor(game, menuY);
    svc.getImage(100, menuY, 120, menuY + 20, p.heroComposite);
    // The menu's only time base: 1000 redraws that change no pixel.
    for (int i = 0; i < 1000; ++i) svc.putImage(100, menuY, p.heroComposite, PutAction::Copy);
    svc.putImage(100, menuY, p.underHero, PutAction::Copy);
    const std::string key = svc.readKey();
    if (key == keys::up) menuY -= 20;
    else if (key == keys::down) menuY += 20;
    else if (key == keys::enter) break;
    // Wraps at both ends: up from 90 gives 70, which becomes 170; down from 170 gives 190, which
    // becomes 90.
    if (menuY < 90) menuY = 170;
    if (menuY > 170) menuY = 90;
  }

  switch (menuY) {
    case 90:
      game.state.screenNo = 1;
      game.state.lives = rules::startingLives;
      return State::NewGame;
    case 110: return State::LoadDialog;
    case 130: return State::SaveDialog;
    case 150: return State::ClosingText;
    default:
      svc.deleteFile("jeu.jeu");
      endProgram(0);
  }
}

}  // namespace ruxa
