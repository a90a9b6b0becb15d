#include "game/game_files.h"
#include "play/play.h"
#include "services/errors/error_trap.h"

namespace ruxa {

State newGame(Game& game) {
  game.state.heroX = rules::newGameStart.x;
  game.state.heroY = rules::newGameStart.y;
  game.svc.clearScreen();
  return State::EnterScreen;  // facing is kept from the last game
}

State enterScreen(Game& game) {
  Services& svc = game.svc;
  GameState& s = game.state;
  if (s.lives < 0) endProgram(0);  // the state file is left as it is
  if (s.screenNo > rules::screenCount) return State::ClosingText;
  svc.keyContext(KeyContext::Play);
  // Screen 0 (walking left off screen 1) and other numbers draw the last map
  // again. Play reaches them only from the first screen, so a game loaded
  // there before any map was drawn gets the first screen's map, as in play.
  if (s.screenNo >= 1 && s.screenNo <= rules::screenCount) game.mapName = mapNames[s.screenNo - 1];
  else if (game.mapName.empty()) game.mapName = mapNames[0];

  Pictures& p = game.pictures;
  svc.putImage(0, 0, p.backLeft, PutAction::Copy);
  svc.putImage(160, 0, p.backRight, PutAction::Copy);
  // Column by column, each from the top: the player sees the tiles appear so.
  for (int cellX = 0; cellX <= 300; cellX += 20) {
    for (int cellY = 0; cellY <= 180; cellY += 20) {
      lookupCell(game, rules::screenBuildCell(cellX, cellY));
      drawTile(game, game.cell, cellX, cellY);
    }
  }
  svc.putImage(0, 0, p.lifeMask, PutAction::And);
  svc.putImage(0, 0, p.lifeIcon, PutAction::Or);
  svc.getImage(s.heroX, s.heroY, s.heroX + 19, s.heroY + 19, p.underHero);
  return s.facing == 1 ? State::IdleLeft : State::IdleRight;
}

}  // namespace ruxa
