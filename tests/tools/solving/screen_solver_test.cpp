// The solver: its search on the shipped screens and on a small fixture tree,
// and the key script it makes of a plan.
#include <gtest/gtest.h>

#include "scenarios/scenario.h"
#include "services/platform/key_script.h"
#include "tools/solving/key_recorder.h"
#include "tools/solving/screen_solver.h"

namespace ruxa {
namespace {

using namespace solving;
using testing::MapRows;

constexpr std::string_view air = "0000000000000000";

int totalKeys(const Solution& solution) {
  int keys = 0;
  for (const ScreenFigures& figures : solution.screens) keys += figures.keys;
  return keys;
}

TEST(ScreenSolver, CrossesEveryShippedScreenAndRecordsTheRun) {
  const Solution solution = solveScreens(RUXA_DATA);
  ASSERT_TRUE(solution.won);
  for (int screen = 1; screen <= 10; ++screen) EXPECT_GT(solution.screens[screen - 1].moves, 0) << screen;
  for (const PlannedMove& planned : solution.plan) EXPECT_EQ(planned.from.state.lives, 5);

  const Recording recording = recordPlan(RUXA_DATA, solution.plan);
  ASSERT_EQ(recording.problem, "");
  ASSERT_EQ(recording.keys.size(), 1u + totalKeys(solution));
  EXPECT_EQ(recording.keys.front().name, "Enter");
  EXPECT_EQ(checkReplay(RUXA_DATA, recording), "");
  // The script's text gives every key back at its time, to the nanosecond.
  KeyScriptError error{};
  const std::vector<ScriptedKey> parsed = parseKeyScript(keyScriptText(recording, "# header\n"), &error);
  ASSERT_EQ(parsed.size(), recording.keys.size()) << error.message;
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    EXPECT_EQ(parsed[i].at, recording.keys[i].at) << i;
    EXPECT_EQ(parsed[i].key, *keyByName(recording.keys[i].name)) << i;
  }
}

TEST(ScreenSolver, FindsTheFewestKeysAndNamesTheScreenThatCannotBeCrossed) {
  // Screen 1 a flat plain; the others a lava lake wider than any jump.
  testing::TempFolder folder;
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, air, "1144444444444411"});
  testing::writeMap(folder.path(), 1, {air, air, air, air, air, air, air, air, air, "1111111111111111"});
  const Solution solution = solveScreens(folder.path());
  EXPECT_FALSE(solution.won);
  EXPECT_EQ(solution.furthestScreen, 2);
  EXPECT_GT(solution.screens[1].explored, 0);
  EXPECT_EQ(solution.screens[1].moves, 0);
  // From x 20, jumps of 43 pixels while the hero stays in sight (from x 257
  // at most), then walks or steers of 10 up to a walk that starts past x 281
  // and so passes x 290: six jumps and two walks, or the like.
  EXPECT_EQ(solution.screens[0].keys, 8);
  for (const PlannedMove& planned : solution.plan) EXPECT_EQ(planned.from.state.screenNo, 1);
}

}  // namespace
}  // namespace ruxa
