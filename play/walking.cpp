#include "play/play.h"
#include "game/state_machine.h"

namespace ruxa {

namespace {
bool isFree(std::int16_t code) { return code == 0 || code == 5; }
}  // namespace

// The cell right of the one that holds the hero's top-left pixel. From x 300
// on, the column runs past 15 onto column 0 of the next row down.
void testRightCell(Game& game) {
  const GameState& s = game.state;
  const int p = 16 * floorDiv(s.heroY, 20) + floorDiv(s.heroX, 20) + 1;
  game.blocked = isFree(lookupCell(game, p + 1)) ? 0 : 1;
}

// Divisor 18, not 20: away from the left edge the tested column falls on the
// hero's own columns. The level layouts rely on it. In the top row near the
// left edge p + 1 is 0 or less, and the last value read stands.
void testLeftCell(Game& game) {
  const GameState& s = game.state;
  const int p = 16 * floorDiv(s.heroY, 20) + floorDiv(s.heroX, 18) - 1;
  game.blocked = isFree(lookupCell(game, p + 1)) ? 0 : 1;
}

void walkRight(Game& game) {
  if (game.blocked == 1) return;
  GameState& s = game.state;
  Pictures& p = game.pictures;
  for (int step = 0; step < 10; ++step) {
    if (s.heroX > 290) {
      ++s.screenNo;
      s.heroX = 0;
      leaveTo(State::EnterScreen);
    }
    ++s.heroX;
    game.svc.putImage(s.heroX - 1, s.heroY, p.underHero, PutAction::Copy);
    paintHero(game, s.heroX, s.heroY, p.heroRight2, p.maskRight2);
    holdFrame(game, s.heroX, s.heroY, 40);
  }
}

void walkLeft(Game& game) {
  if (game.blocked == 1) return;
  GameState& s = game.state;
  Pictures& p = game.pictures;
  for (int step = 0; step < 10; ++step) {
    if (s.heroX <= 0) return;  // the left edge stops a walk; the idle loop changes screens
    --s.heroX;
    game.svc.putImage(s.heroX + 1, s.heroY, p.underHero, PutAction::Copy);
    paintHero(game, s.heroX, s.heroY, p.heroLeft2, p.maskLeft2);
    holdFrame(game, s.heroX, s.heroY, 40);
  }
}

}  // namespace ruxa
