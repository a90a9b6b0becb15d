#include <array>

#include "play/play.h"

namespace ruxa {

namespace {
// The vertical change after each of the 41 steps; negative is upward. The jump
// is only the rise: the fall that follows brings the hero down.
constexpr std::array<int, 41> jumpOffsets{
    -11, -7, -6, -5, -3, -3, -3, -2, -3, -2,  //
    -2, -1, -2, -2, -1, -2, -1, -1, -1, -2,   //
    0, -1, -1, -1, -1, 0, -1, -1, 0, -1,      //
    0, 0, -1, 0, 0, -1, 0, 0, 0, 0,           //
    1,
};
}  // namespace

// The cell that holds the hero's top-left pixel, not the one above it.
void testHeadCell(Game& game) {
  const GameState& s = game.state;
  const std::int16_t code = lookupCell(game, rules::headCell(s.heroX, s.heroY));
  if (rules::isFree(code)) game.headBlocked = 0;
  else if (rules::blocksHead(code)) game.headBlocked = 1;
  // any other code leaves the flag as it was
}

void jumpArc(Game& game) {
  if (game.headBlocked == 1) return;
  Services& svc = game.svc;
  GameState& s = game.state;
  Pictures& p = game.pictures;
  const int d = s.facing == 1 ? -1 : 1;
  const ImageBuffer& picture = s.facing == 1 ? p.heroLeft1 : p.heroRight1;
  const ImageBuffer& mask = s.facing == 1 ? p.maskLeft1 : p.maskRight1;
  const int x0 = s.heroX, y0 = s.heroY;
  int r = 0;
  for (int k = 1; k <= 41; ++k) {
    const int x = x0 + d * k, y = y0 + r;
    svc.putImage(x, y, p.underHero, PutAction::Copy);
    paintHero(game, x, y, picture, mask);
    holdFrame(game, x, y, 200);
    svc.putImage(x, y, p.underHero, PutAction::Copy);
    r += jumpOffsets[k - 1];
    // The block for the next step is taken where that step will stand, one
    // pixel narrower to the right and one wider to the left; so the first
    // step puts the standing block back one pixel aside, and the last one
    // lands one pixel further and two higher than where it was taken.
    if (d == 1) svc.getImage(x + 1, y0 + r, x + 19, y0 + r + 19, p.underHero);
    else svc.getImage(x - 1, y0 + r, x + 19, y0 + r + 19, p.underHero);
  }
  s.heroX = static_cast<std::int16_t>(x0 + 43 * d);
  s.heroY = static_cast<std::int16_t>(y0 + r - 2);
}

}  // namespace ruxa
