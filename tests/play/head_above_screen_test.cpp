// The head test with the hero above the screen, as a jump off the top leaves
// it: the row is negative, so the lookup's count is 0 or less and nothing is
// read; the flag follows the value the last lookup of any kind left behind.
#include <gtest/gtest.h>

#include "play/play.h"
#include "scenarios/scenario.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::TempFolder;

struct HeadCase {
  int heroX, heroY;
  int cellBefore;   // the value the last lookup left
  int flagBefore;
  int flagAfter;
};

class HeadAboveScreen : public ::testing::TestWithParam<HeadCase> {};

TEST_P(HeadAboveScreen, ReadsNothingAndFollowsTheLastValue) {
  const HeadCase& c = GetParam();
  TempFolder folder;
  // Every cell solid but of a code no test uses: a read would show.
  const std::string row(16, '7');
  testing::writeMiniTree(folder.path(), {row, row, row, row, row, row, row, row, row, row});
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  game.state.heroX = static_cast<std::int16_t>(c.heroX);
  game.state.heroY = static_cast<std::int16_t>(c.heroY);
  game.cell = static_cast<std::int16_t>(c.cellBefore);
  game.headBlocked = static_cast<std::int16_t>(c.flagBefore);
  testHeadCell(game);
  EXPECT_EQ(game.cell, c.cellBefore) << "nothing is read";
  EXPECT_EQ(game.headBlocked, c.flagAfter);
}

INSTANTIATE_TEST_SUITE_P(Play, HeadAboveScreen,
                         ::testing::Values(
                             // 70 above a hero that stood at y 40: row -2.
                             HeadCase{143, -30, 0, 1, 0}, HeadCase{143, -30, 2, 0, 1}, HeadCase{143, -30, 4, 0, 1},
                             HeadCase{143, -30, 5, 1, 0},
                             // One pixel above the top: row -1, not row 0.
                             HeadCase{300, -1, 0, 1, 0}, HeadCase{0, -1, 3, 0, 1}, HeadCase{0, -20, 1, 0, 1},
                             // A code no test knows leaves the flag as it was.
                             HeadCase{100, -10, 9, 1, 1}, HeadCase{100, -10, 9, 0, 0}));

}  // namespace
}  // namespace ruxa
