#include "play/play.h"

namespace ruxa {

namespace {

// One position of the death picture: shown over a 22 x 22 block saved around
// it, held by empty loop rounds, then taken away again.
void showDeathAt(Game& game, int dX, int dY, long pauseRounds) {
  Services& svc = game.svc;
  Pictures& p = game.pictures;
  svc.getImage(dX - 1, dY - 1, dX + 20, dY + 20, p.underHero);
  svc.putImage(dX, dY, p.maskDeath, PutAction::And);
  svc.putImage(dX, dY, p.heroDeath, PutAction::Or);
  svc.emptyLoop(pauseRounds);
  svc.putImage(dX - 1, dY - 1, p.underHero, PutAction::Copy);
}

}  // namespace

State lavaDeath(Game& game) {
  Services& svc = game.svc;
  GameState& s = game.state;
  svc.putImage(s.heroX, s.heroY, game.pictures.underHero, PutAction::Copy);
  const int dX = s.heroX;
  int dY = s.heroY;
  // The rise ends at y 50. A death above that line ends its rise at once
  // instead of climbing for ever.
  do {
    showDeathAt(game, dX, dY, 800 * 100);
    --dY;
  } while (dY > 50);
  do {
    showDeathAt(game, dX, dY, 600 * 100);
    ++dY;
  } while (dY < 179);

  s.heroX = rules::restartAfterDeath.x;
  s.heroY = rules::restartAfterDeath.y;
  --s.lives;
  while (svc.readKey().empty()) {
  }
  return s.lives > 0 ? State::EnterScreen : State::TitleMenu;
}

}  // namespace ruxa
