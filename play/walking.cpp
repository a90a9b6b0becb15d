#include "play/play.h"
#include "game/state_machine.h"

namespace ruxa {

// The cell right of the one that holds the hero's top-left pixel. From x 300
// on, the column runs past 15 onto column 0 of the next row down.
void testRightCell(Game& game) {
  const GameState& s = game.state;
  game.blocked = rules::isFree(lookupCell(game, rules::rightCell(s.heroX, s.heroY))) ? 0 : 1;
}

// Divisor 18, not 20: away from the left edge the tested column falls on the
// hero's own columns. The level layouts rely on it. In the top row near the
// left edge p + 1 is 0 or less, and the last value read stands.
void testLeftCell(Game& game) {
  const GameState& s = game.state;
  game.blocked = rules::isFree(lookupCell(game, rules::leftCell(s.heroX, s.heroY))) ? 0 : 1;
}

void walkRight(Game& game) {
  if (game.blocked == 1) return;
  GameState& s = game.state;
  Pictures& p = game.pictures;
  for (int step = 0; step < 10; ++step) {
    if (s.heroX > rules::rightEdgeX) {
      ++s.screenNo;
      s.heroX = rules::enteredFromLeftX;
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
