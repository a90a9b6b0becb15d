// Where the hero comes to rest on the ten shipped screens, falling by the
// game's own play code: at the two edges where screens are entered, at the
// restart position after a death, and at the start of a new game. The
// heights are facts of the shipped maps: each screen's right edge stands at
// the height of the next screen's left edge, so a walk across goes on level.
#include <gtest/gtest.h>

#include "play/play.h"
#include "scenarios/scenario.h"

namespace ruxa {
namespace {

struct Landings {
  int screen;
  int leftEdge;   // a hero let go at (0, 0) stands at this y
  int rightEdge;  // at (300, 0)
  int restart;    // at (10, 10), the restart position after a death
};

constexpr Landings landings[] = {
    {1, 140, 140, 140}, {2, 140, 120, 140}, {3, 120, 100, 120}, {4, 100, 120, 100}, {5, 120, 100, 120},
    {6, 100, 140, 100}, {7, 140, 120, 140}, {8, 120, 120, 120}, {9, 120, 140, 120}, {10, 140, 120, 140},
};

// Lets the hero fall from (x, y) on a screen and returns the y it stands at.
int landingFrom(testing::GameFixture& fixture, int screen, int x, int y) {
  Game& game = fixture.game();
  game.mapName = "map" + std::to_string(screen) + "-1.map";
  game.state = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(screen), 5, 0};
  game.onGround = 0;
  fixture.services().getImage(x, y, x + 19, y + 19, game.pictures.underHero);
  EXPECT_EQ(fallLoop(game), State::IdleRight) << "screen " << screen << " from (" << x << ", " << y << ")";
  EXPECT_EQ(game.state.heroX, x);
  return game.state.heroY;
}

TEST(ShippedLandings, EachScreenCatchesTheHeroWhereItsMapSays) {
  testing::GameFixture fixture(RUXA_DATA);
  for (const Landings& l : landings) {
    EXPECT_EQ(landingFrom(fixture, l.screen, 0, 0), l.leftEdge) << "screen " << l.screen << ", left edge";
    EXPECT_EQ(landingFrom(fixture, l.screen, 300, 0), l.rightEdge) << "screen " << l.screen << ", right edge";
    EXPECT_EQ(landingFrom(fixture, l.screen, 10, 10), l.restart) << "screen " << l.screen << ", restart";
  }
  EXPECT_EQ(landingFrom(fixture, 1, 20, 0), 140) << "a new game";
}

}  // namespace
}  // namespace ruxa
