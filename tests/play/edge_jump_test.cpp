// Jumps that carry the hero off the screen: the game must go on, and the
// hero must come back into view by the game's own rules.
#include <gtest/gtest.h>

#include "play/play.h"
#include "scenarios/scenario.h"
#include "shell/error_trap.h"
#include "game/state_machine.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::TempFolder;

constexpr std::string_view air = "0000000000000000";
constexpr std::string_view ground = "1111111111111111";

struct EdgeCase {
  const char* edge;
  testing::MapRows map;
  GameState start;
  const char* keys;
  GameState end;  // where the hero stands when the run is stopped
};

class EdgeJump : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeJump, PlayGoesOn) {
  const EdgeCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), c.map);
  GameFixture fixture(folder.path(), c.keys);
  Game& game = fixture.game();
  GameErrorTrap trap(game);
  fixture.services().installTrap(trap);
  game.state = c.start;
  fixture.services().stopAt(20'000'000'000);
  fixture.services().getImage(c.start.heroX, c.start.heroY, c.start.heroX + 19, c.start.heroY + 19,
                              game.pictures.underHero);
  try {
    runStates(game, c.start.facing == 1 ? State::IdleLeft : State::IdleRight);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 124) << end.message;
  }
  EXPECT_EQ(game.state.heroX, c.end.heroX) << c.edge;
  EXPECT_EQ(game.state.heroY, c.end.heroY) << c.edge;
  EXPECT_EQ(game.state.screenNo, c.end.screenNo) << c.edge;
  EXPECT_EQ(game.state.lives, c.end.lives) << c.edge;
  // Back on the screen, the hero is drawn again.
  const auto& pixel = fixture.services().screen();
  EXPECT_NE(pixel.pixel(game.state.heroX + 10, game.state.heroY + 10), testing::colour::backLeft) << c.edge;
}

constexpr std::string_view ledge = "0011111111000000";

INSTANTIATE_TEST_SUITE_P(
    Play, EdgeJump,
    ::testing::Values(
        // Off the right edge: the hero comes down out of sight; walking left
        // brings it back.
        EdgeCase{"right", {air, air, air, air, air, air, air, air, air, ground}, {280, 160, 1, 5, 0},
                 "0.1 Up\n5 Left\n5.5 Left\n6 Left\n6.5 Left\n", {293, 160, 1, 5, 1}},
        // Off the top: the hero rises out of sight and falls back onto its ledge.
        EdgeCase{"top", {air, air, air, ledge, air, air, air, air, air, ground}, {100, 40, 1, 5, 0}, "0.1 Up\n",
                 {143, 40, 1, 5, 0}},
        // Off the left edge: the hero lands out of sight, its ground test
        // running onto the row's last column; turned round, a jump brings it back.
        EdgeCase{"left", {air, air, air, air, air, air, air, air, air, ground}, {30, 160, 1, 5, 1},
                 "0.1 Up\n6 Right\n6.5 Up\n", {30, 160, 1, 5, 0}},
        // Below the map's last row: the hero is lost as in lava and restarts.
        EdgeCase{"bottom", {air, air, air, air, air, air, air, air, air, "1000000000000000"}, {100, 160, 1, 5, 0},
                 "4 Space\n", {10, 160, 1, 4, 0}}));

}  // namespace
}  // namespace ruxa
