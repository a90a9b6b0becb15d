#include <array>
#include <string_view>

#include "play/play.h"
#include "services/errors/error_trap.h"

namespace ruxa {

namespace {
constexpr std::array<std::string_view, 10> mapNames{
    "map1-1.map", "map2-1.map", "map3-1.map", "map4-1.map", "map5-1.map",
    "map6-1.map", "map7-1.map", "map8-1.map", "map9-1.map", "map10-1.map",
};
}  // namespace

State newGame(Game& game) {
  game.state.heroX = 20;
  game.state.heroY = 0;
  game.svc.clearScreen();
  return State::EnterScreen;  // facing is kept from the last game
}

State enterScreen(Game& game) {
  Services& svc = game.svc;
  GameState& s = game.state;
  if (s.lives < 0) endProgram(0);  // the state file is left as it is
  if (s.screenNo > 10) return State::ClosingText;
  svc.keyContext(KeyContext::Play);
  // Screen 0 (walking left off screen 1) and other numbers draw the last map
  // again. Play reaches them only from the first screen, so a game loaded
  // there before any map was drawn gets the first screen's map, as in play.
  if (s.screenNo >= 1 && s.screenNo <= 10) game.mapName = mapNames[s.screenNo - 1];
  else if (game.mapName.empty()) game.mapName = mapNames[0];

  Pictures& p = game.pictures;
  svc.putImage(0, 0, p.backLeft, PutAction::Copy);
  svc.putImage(160, 0, p.backRight, PutAction::Copy);
  // Column by column, each from the top: the player sees the tiles appear so.
  for (int cellX = 0; cellX <= 300; cellX += 20) {
    for (int cellY = 0; cellY <= 180; cellY += 20) {
      lookupCell(game, cellY * 16 / 20 + cellX / 20 + 1);
      drawTile(game, game.cell, cellX, cellY);
    }
  }
  svc.putImage(0, 0, p.lifeMask, PutAction::And);
  svc.putImage(0, 0, p.lifeIcon, PutAction::Or);
  svc.getImage(s.heroX, s.heroY, s.heroX + 19, s.heroY + 19, p.underHero);
  return s.facing == 1 ? State::IdleLeft : State::IdleRight;
}

}  // namespace ruxa
