// The jump: its end position, its cost, the refused jump, and the block that
// the first step puts back one pixel aside.
#include <gtest/gtest.h>

#include "play/play.h"
#include "scenarios/scenario.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::TempFolder;

struct JumpCase {
  int facing;
  int x0, y0;
  int endX, endY;
};

class Jump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(Jump, EndsFortyThreeAsideAndSeventyUp) {
  const JumpCase& c = GetParam();
  TempFolder folder;
  const std::string air(16, '0');
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, air, air});
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  game.state = {static_cast<std::int16_t>(c.x0), static_cast<std::int16_t>(c.y0), 1, 5,
                static_cast<std::int16_t>(c.facing)};
  // The idle loop has saved the block the hero stands on.
  fixture.services().getImage(c.x0, c.y0, c.x0 + 19, c.y0 + 19, game.pictures.underHero);
  testHeadCell(game);
  const VirtualTime before = fixture.services().now();
  jumpArc(game);
  EXPECT_EQ(game.state.heroX, c.endX);
  EXPECT_EQ(game.state.heroY, c.endY);
  // 41 steps, each with 200 redraws of the 20 x 20 hero: the jump's slowness,
  // about 2.1 s of the game's time, against 0.1 s for a walk of 10 pixels.
  const VirtualTime spent = fixture.services().now() - before;
  EXPECT_GE(spent, milliseconds(2000));
  EXPECT_LE(spent, milliseconds(2300));
}

INSTANTIATE_TEST_SUITE_P(Play, Jump,
                         ::testing::Values(JumpCase{0, 100, 160, 143, 90}, JumpCase{1, 100, 160, 57, 90},
                                           JumpCase{0, 257, 70, 300, 0}, JumpCase{1, 43, 70, 0, 0}));

TEST(Jump, ASolidCellAtTheHeadRefusesItAndTheFlagStays) {
  TempFolder folder;
  const std::string air(16, '0');
  std::string wall = air;
  wall[5] = '2';
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, wall, air});
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  game.state = {100, 160, 1, 5, 0};
  testHeadCell(game);
  EXPECT_EQ(game.headBlocked, 1);
  jumpArc(game);
  EXPECT_EQ(game.state.heroX, 100);
  EXPECT_EQ(game.state.heroY, 160);
  // A solid cell directly above the hero does not refuse a jump.
  game.state = {100, 180, 1, 5, 0};
  testHeadCell(game);
  EXPECT_EQ(game.headBlocked, 0);
}

TEST(Jump, TheFirstStepPutsTheStandingBlockBackOnePixelAside) {
  TempFolder folder;
  const std::string air(16, '0');
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, air, air});
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  Services& svc = fixture.services();
  // A background whose every column differs, so a shifted block shows.
  ImageBuffer stripes = svc.createImageBuffer(400);
  stripes.setWord(0, 160);
  stripes.setWord(1, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) stripes.pixels()[y * 20 + x] = static_cast<std::uint8_t>(100 + x);
  svc.putImage(100, 160, stripes, PutAction::Copy);
  svc.putImage(120, 160, stripes, PutAction::Copy);
  game.state = {100, 160, 1, 5, 0};
  svc.getImage(100, 160, 119, 179, game.pictures.underHero);

  testHeadCell(game);
  jumpArc(game);
  // Columns 101 to 120 now hold what 100 to 119 held.
  for (int x = 101; x <= 120; ++x) EXPECT_EQ(svc.screen().pixel(x, 170), 100 + (x - 101)) << "x " << x;
}

}  // namespace
}  // namespace ruxa
