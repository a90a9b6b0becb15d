#include "play/play.h"
#include "game/keys.h"
#include "game/state_machine.h"

namespace ruxa {

// The cell one row below the hero's top-left pixel, in column floor(x / 19)
// (rules::groundCell).
void testGround(Game& game) {
  const GameState& s = game.state;
  switch (rules::underfoot(lookupCell(game, rules::groundCell(s.heroX, s.heroY)))) {
    case rules::Underfoot::Nothing: game.onGround = 0; break;
    case rules::Underfoot::Ground: game.onGround = 1; break;
    case rules::Underfoot::Lava: leaveTo(State::LavaDeath);
    case rules::Underfoot::Unknown: break;  // the flag stays as it was
  }
}

State fallLoop(Game& game) {
  GameState& s = game.state;
  Pictures& p = game.pictures;
  const bool left = s.facing == 1;
  const State idle = left ? State::IdleLeft : State::IdleRight;
  if (game.onGround == 1) return idle;

  const ImageBuffer& picture = left ? p.heroLeft1 : p.heroRight1;
  const ImageBuffer& mask = left ? p.maskLeft1 : p.maskRight1;
  const std::string& steer = left ? keys::left : keys::right;
  int steerCount = 0;
  for (;;) {
    ++steerCount;
    ++s.heroY;
    game.svc.putImage(s.heroX, s.heroY - 1, p.underHero, PutAction::Copy);
    paintHero(game, s.heroX, s.heroY, picture, mask);
    holdFrame(game, s.heroX, s.heroY, 25);
    // The keyboard is read only every twentieth pixel of a fall, and only the
    // arrow of the facing steers; any other key taken here is lost.
    if (steerCount == 20) {
      steerCount = 0;
      if (game.svc.readKey() == steer) {
        if (left) {
          testLeftCell(game);
          walkLeft(game);
        } else {
          testRightCell(game);
          walkRight(game);
        }
      }
    }
    testGround(game);
    if (game.onGround == 1) return idle;
  }
}

}  // namespace ruxa
