// The hero's cell tests: which map position each one reads, and what each
// cell code means to it.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "play/play.h"
#include "scenarios/scenario.h"
#include "services/files/number_text.h"
#include "game/state_machine.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::TempFolder;

// A map whose number at position n is n itself, so the value a test reads
// names the position it read.
void writeNumberedMap(const std::filesystem::path& root) {
  std::string text;
  for (int n = 1; n <= 160; ++n) text += numberText(n) + "\r\n";
  testing::writeFile(root / "ruxa" / "map" / "MAP1-1.MAP", text);
}

struct PositionCase {
  const char* test;
  int heroX, heroY;
  int position;  // the map position read; 0 when nothing is read
};

class CellPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(CellPositions, ReadsTheExpectedMapPosition) {
  const PositionCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {});
  writeNumberedMap(folder.path());
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  game.state.heroX = static_cast<std::int16_t>(c.heroX);
  game.state.heroY = static_cast<std::int16_t>(c.heroY);
  game.cell = -7;  // what a test that reads nothing must leave in place

  const std::map<std::string, std::function<void(Game&)>> tests{
      {"right", testRightCell}, {"left", testLeftCell}, {"head", testHeadCell}, {"ground", testGround}};
  tests.at(c.test)(game);
  EXPECT_EQ(game.cell, c.position == 0 ? -7 : c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Play, CellPositions,
    ::testing::Values(
        // Right: the cell right of the top-left pixel's; from x 300 the next row's column 0.
        PositionCase{"right", 0, 0, 2}, PositionCase{"right", 33, 40, 35}, PositionCase{"right", 300, 0, 17},
        PositionCase{"right", 319, 20, 33},
        // Left: divisor 18, so the column lies on the hero's own further right.
        PositionCase{"left", 20, 0, 1}, PositionCase{"left", 30, 20, 17}, PositionCase{"left", 90, 0, 5},
        PositionCase{"left", 180, 0, 10}, PositionCase{"left", 270, 20, 31}, PositionCase{"left", 300, 0, 16},
        // Below x 18 the column is -1: the last cell of the row above...
        PositionCase{"left", 0, 40, 32},
        // ...and in the top row nothing at all is read.
        PositionCase{"left", 10, 0, 0}, PositionCase{"left", 17, 19, 0},
        // Head: the cell that holds the top-left pixel itself.
        PositionCase{"head", 100, 160, 134}, PositionCase{"head", 0, 0, 1},
        // Ground: one row down, divisor 19.
        PositionCase{"ground", 180, 0, 26}, PositionCase{"ground", 190, 0, 27}, PositionCase{"ground", 300, 20, 48},
        PositionCase{"ground", 20, 0, 18},
        // Negative coordinates round toward minus infinity.
        PositionCase{"ground", -1, -1, 0}, PositionCase{"ground", 10, -5, 1}));

// What each cell code means to each test, with every flag set to a marker
// first so "left as it was" shows.
struct CodeCase {
  int code;
  int blocked, headBlocked, onGround;  // -1: left as it was
};

class CellCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CellCodes, SetTheFlagsAsTheCodeSays) {
  const CodeCase& c = GetParam();
  TempFolder folder;
  const std::string row(16, static_cast<char>('0' + c.code));
  testing::writeMiniTree(folder.path(), {row, row, row, row, row, row, row, row, row, row});
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  game.state.heroX = 100;
  game.state.heroY = 100;
  game.blocked = game.headBlocked = game.onGround = -1;

  testRightCell(game);
  EXPECT_EQ(game.blocked, c.blocked);
  game.blocked = -1;
  testLeftCell(game);
  EXPECT_EQ(game.blocked, c.blocked);
  testHeadCell(game);
  EXPECT_EQ(game.headBlocked, c.headBlocked);
  testGround(game);
  EXPECT_EQ(game.onGround, c.onGround);
}

INSTANTIATE_TEST_SUITE_P(Play, CellCodes,
                         ::testing::Values(CodeCase{0, 0, 0, 0}, CodeCase{1, 1, 1, 1}, CodeCase{2, 1, 1, 1},
                                           CodeCase{3, 1, 1, 1}, CodeCase{5, 0, 0, 0}, CodeCase{6, 1, -1, -1},
                                           CodeCase{9, 1, -1, -1}));

TEST(CellCodes, LavaUnderTheHeroLeavesForTheDeath) {
  TempFolder folder;
  const std::string row(16, '4');
  testing::writeMiniTree(folder.path(), {row, row, row, row, row, row, row, row, row, row});
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  game.state.heroX = 100;
  game.state.heroY = 100;
  game.onGround = 7;
  try {
    testGround(game);
    FAIL() << "the ground test returned over lava";
  } catch (const Leave& leave) {
    EXPECT_EQ(leave.next, State::LavaDeath);
  }
  EXPECT_EQ(game.onGround, 7);
}

TEST(MapLookup, ReadsTheFileAgainFromItsStartAtEveryLookup) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {});
  writeNumberedMap(folder.path());
  GameFixture fixture(folder.path());
  Game& game = fixture.game();
  EXPECT_EQ(lookupCell(game, 160), 160);
  EXPECT_EQ(lookupCell(game, 1), 1);
  EXPECT_EQ(lookupCell(game, 17), 17);
  // A count of 0 or less opens and closes the file and keeps the last value.
  EXPECT_EQ(lookupCell(game, 0), 17);
  EXPECT_EQ(lookupCell(game, -3), 17);
  EXPECT_EQ(fixture.services().freeFileNumber(), 1);  // nothing left open
}

}  // namespace
}  // namespace ruxa
