// Whole runs of the game, headless, on a small fixture tree: a key script in,
// the state file, the screen and the exit status out.
#include <gtest/gtest.h>

#include <cstdlib>

#include "scenarios/saves_scenario.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using testing::MapRows;
using testing::readFile;
using testing::Scenario;
using testing::stateFileBytes;
using testing::TempFolder;

constexpr std::string_view air = "0000000000000000";
constexpr std::string_view ground = "1111111111111111";

// Air above one row of ground at the bottom.
constexpr MapRows flat{air, air, air, air, air, air, air, air, air, ground};

struct PlayCase {
  const char* name;
  MapRows map;
  const char* keys;  // the new game starts at 0.1 s and lands at about 2.4 s
  double until;
  std::string stateFile;
};

class Play : public ::testing::TestWithParam<PlayCase> {};

TEST_P(Play, LeavesTheExpectedStateFile) {
  const PlayCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), c.map);
  Scenario scenario(folder.path(), std::string("0.1 Enter\n") + c.keys);
  const auto result = scenario.run(static_cast<VirtualTime>(c.until * 1e9));
  EXPECT_EQ(result.status, 124) << result.message;
  EXPECT_EQ(readFile(folder.path() / "JEU.JEU"), c.stateFile) << c.name;
}

constexpr std::string_view ledge = "1110000000000000";
constexpr std::string_view wallRow8 = "0020000000000000";
constexpr std::string_view lavaThenGround = "4444111111111111";

INSTANTIATE_TEST_SUITE_P(
    Scenarios, Play,
    ::testing::Values(
        // A new game starts at (20, 0) and falls to the first ground below it.
        PlayCase{"new game falls", flat, "", 5, stateFileBytes(20, 160, 1, 5, 0)},
        PlayCase{"walk right", flat, "4 Right\n", 6, stateFileBytes(30, 160, 1, 5, 0)},
        PlayCase{"blocked walk", {air, air, air, air, air, air, air, air, wallRow8, ground}, "4 Right\n", 6,
                 stateFileBytes(20, 160, 1, 5, 0)},
        PlayCase{"turn", flat, "4 Left\n", 6, stateFileBytes(20, 160, 1, 5, 1)},
        PlayCase{"turn then walk left", flat, "4 Left\n4.5 Left\n", 6, stateFileBytes(10, 160, 1, 5, 1)},
        PlayCase{"jump and land", flat, "4 Up\n", 9, stateFileBytes(63, 160, 1, 5, 0)},
        // Four walks take the hero off the ledge; the next two presses are
        // read while it falls and steer it over the lava onto the ground.
        PlayCase{"steering during a fall",
                 {air, air, air, ledge, air, air, air, air, air, lavaThenGround},
                 "3 Right\n3 Right\n3 Right\n3 Right\n3 Right\n3 Right\n", 8, stateFileBytes(80, 160, 1, 5, 0)},
        // Off the left edge of screen 1 into screen 0, which draws map 1 again;
        // then back right into screen 1.
        PlayCase{"screen 0 and back", flat, "4 Left\n4.5 Left\n5 Left\n5.5 Left\n", 9,
                 stateFileBytes(300, 160, 0, 5, 1)},
        // At x 300 the right test reads column 0 of the row below: ground there
        // keeps the hero from leaving to the right...
        PlayCase{"blocked at x 300", flat, "4 Left\n4.5 Left\n5 Left\n5.5 Left\n8 Right\n8.5 Right\n", 12,
                 stateFileBytes(300, 160, 0, 5, 0)},
        // ...but a walk that starts from 290 crosses into the next screen.
        PlayCase{"screen 0 and back to 1", flat,
                 "4 Left\n4.5 Left\n5 Left\n5.5 Left\n8 Left\n8.5 Right\n9 Right\n", 12,
                 stateFileBytes(0, 160, 1, 5, 0)}));

// Walking off the right edge enters the next screen at x 0.
TEST(Scenarios, WalkingOffTheRightEdgeEntersTheNextScreen) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), flat);
  // From x 20, 27 walks reach 290; the 28th moves one pixel and changes screens.
  std::string keys = "0.1 Enter\n4 Right\n";
  for (int i = 1; i < 28; ++i) keys += "+0.25 Right\n";
  Scenario scenario(folder.path(), keys);
  scenario.run(static_cast<VirtualTime>(16e9));
  EXPECT_EQ(readFile(folder.path() / "JEU.JEU"), stateFileBytes(0, 160, 2, 5, 0));
}

TEST(Scenarios, LavaTakesEveryLifeThenTheMenuQuits) {
  TempFolder folder;
  constexpr std::string_view lava = "4444444444444444";
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, air, lava});
  // Spaces go on after each death; the menu ignores them. Then quit.
  std::string keys = "0.1 Enter\n";
  for (int i = 0; i < 60; ++i) keys += "+0.5 Space\n";
  keys += "40 Down\n40 Down\n40 Down\n40 Down\n40 Enter\n";
  Scenario scenario(folder.path(), keys);
  const auto result = scenario.run(static_cast<VirtualTime>(60e9));
  EXPECT_EQ(result.status, 0) << result.message;
  EXPECT_FALSE(fs::exists(folder.path() / "JEU.JEU")) << "quitting deletes the state file";
}

TEST(Scenarios, EscLeavesPlayAndQuitDeletesTheStateFile) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), flat);
  Scenario scenario(folder.path(), "0.1 Enter\n4 Esc\n5 Up\n5 Enter\n");
  const auto result = scenario.run(static_cast<VirtualTime>(10e9));
  EXPECT_EQ(result.status, 0) << result.message;
  EXPECT_FALSE(fs::exists(folder.path() / "JEU.JEU"));
}

TEST(Scenarios, UpFromTheFirstEntryWrapsToQuit) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), flat);
  Scenario scenario(folder.path(), "0.1 Up\n0.1 Enter\n");
  const auto result = scenario.run(static_cast<VirtualTime>(5e9));
  EXPECT_EQ(result.status, 0);
  EXPECT_LT(result.endedAt, static_cast<VirtualTime>(1e9)) << "two menu cycles, not a game";
}

TEST(Scenarios, TheStateFileIsEmptiedAtStartUp) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), flat);
  testing::writeFile(folder.path() / "JEU.JEU", "old contents\r\n");
  Scenario scenario(folder.path(), "");
  scenario.run(static_cast<VirtualTime>(1e9));
  EXPECT_EQ(readFile(folder.path() / "JEU.JEU"), "");
}

// A hero whose own cell is solid cannot jump: each press of Up leaves it
// where it stands, the third as the first. Loaded at (100, 160) under a wall
// in row 8, column 5, on the ground of row 9.
TEST(Scenarios, UpUnderABlockedHeadLeavesTheHeroWherePressAfterPress) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, "0000020000000000", ground});
  const std::string standing = " 100 \r\n 160 \r\n 1 \r\n 5 \r\n 0 \r\n";
  testing::writeFile(folder.path() / "ruxa" / "save" / "MUR.SAV", standing);
  Scenario scenario(folder.path(), testing::saves::menuEntry(0.1, 1) + testing::saves::typedLine(1.5, "mur") +
                                       "4 Up\n6 Up\n8 Up\n");
  // Everywhere the hero is, once the game is loaded (screen 1).
  int highest = 1000, leftmost = 1000, rightmost = -1000;
  scenario.watch([&](const Frame&) {
    const GameState& s = scenario.game().state;
    if (s.screenNo != 1) return;
    highest = std::min<int>(highest, s.heroY);
    leftmost = std::min<int>(leftmost, s.heroX);
    rightmost = std::max<int>(rightmost, s.heroX);
  });
  const auto result = scenario.run(seconds(10));
  EXPECT_EQ(result.status, 124) << result.message;
  EXPECT_EQ(highest, 160);
  EXPECT_EQ(leftmost, 100);
  EXPECT_EQ(rightmost, 100);
  EXPECT_EQ(readFile(folder.path() / "JEU.JEU"), standing);
}

}  // namespace
}  // namespace ruxa
