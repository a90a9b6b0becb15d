#include "play/play.h"
#include "game/keys.h"
#include "game/state_file.h"

namespace ruxa {

namespace {

// Steps 1 to 4 of both loops: the life count, the facing, the hero standing.
void standHero(Game& game, std::int16_t facing, const ImageBuffer& picture, const ImageBuffer& mask) {
  Services& svc = game.svc;
  GameState& s = game.state;
  svc.setCursor(2, 4);
  svc.printText("x", false);
  svc.printNumber(s.lives);
  s.facing = facing;
  svc.putImage(s.heroX, s.heroY, game.pictures.underHero, PutAction::Copy);
  paintHero(game, s.heroX, s.heroY, picture, mask);
}

// No known key: the ground decides between a fall and another wait, and a
// hero standing still keeps the state file up to date.
State standOrFall(Game& game, State wait) {
  testGround(game);
  if (game.onGround == 0) return State::FallLoop;
  writeStateFile(game);
  return wait;
}

State afterWalk(Game& game, State top) {
  testGround(game);
  return game.onGround == 0 ? State::FallLoop : top;
}

State jump(Game& game) {
  testHeadCell(game);
  jumpArc(game);
  testGround(game);
  return State::FallLoop;
}

}  // namespace

State idleRight(Game& game) {
  standHero(game, 0, game.pictures.heroRight1, game.pictures.maskRight1);
  return State::IdleRightWait;
}

State idleRightWait(Game& game) {
  GameState& s = game.state;
  holdFrame(game, s.heroX, s.heroY, 100);
  const std::string key = game.svc.readKey();
  if (key == keys::left) return State::IdleLeft;  // a turn on the spot
  if (key == keys::right) {
    testRightCell(game);
    // The side test runs first; past x 300 its answer plays no part.
    if (s.heroX > 300) {
      ++s.screenNo;
      s.heroX = rules::enteredFromLeftX;
      return State::EnterScreen;
    }
    walkRight(game);
    return afterWalk(game, State::IdleRight);
  }
  if (key == keys::up) return jump(game);
  if (key == keys::esc) return State::TitleMenu;
  return standOrFall(game, State::IdleRightWait);
}

State idleLeft(Game& game) {
  standHero(game, 1, game.pictures.heroLeft1, game.pictures.maskLeft1);
  return State::IdleLeftWait;
}

State idleLeftWait(Game& game) {
  GameState& s = game.state;
  holdFrame(game, s.heroX, s.heroY, 100);
  const std::string key = game.svc.readKey();
  // The mirror of the right-facing loop tests Esc first.
  if (key == keys::esc) return State::TitleMenu;
  if (key == keys::right) return State::IdleRight;
  if (key == keys::left) {
    testLeftCell(game);
    if (s.heroX < 10) {
      --s.screenNo;
      s.heroX = rules::enteredFromRightX;
      s.facing = 1;
      return State::EnterScreen;
    }
    walkLeft(game);
    return afterWalk(game, State::IdleLeft);
  }
  if (key == keys::up) return jump(game);
  return standOrFall(game, State::IdleLeftWait);
}

}  // namespace ruxa
