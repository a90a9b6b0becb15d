// The life count over whole runs: a game loaded with no life left plays on,
// five lives give five deaths, and the fifth returns to the title menu.
#include <gtest/gtest.h>

#include "scenarios/saves_scenario.h"
#include "game/game.h"

namespace ruxa {
namespace {

using namespace testing::saves;
using testing::textAt;

TEST(Lives, AGameLoadedWithNoLifeLeftPlays) {
  GameRun run(menuEntry(0.1, 1) + typedLine(1.5, "zero") + "4 Right\n", 6, [](const fs::path& root) {
    writeTree(root);
    testing::writeFile(saveFolder(root) / "ZERO.SAV", " 20 \r\n 160 \r\n 1 \r\n 0 \r\n 0 \r\n");
  });
  EXPECT_EQ(run.result.status, 124) << run.result.message;
  EXPECT_EQ(textAt(run.frame(), 2, 4, 4), "x 0 ");
  // The walk was played and written down, lives still 0.
  EXPECT_EQ(run.stateFile(), " 30 \r\n 160 \r\n 1 \r\n 0 \r\n 0 \r\n");
}

TEST(Lives, FiveLivesGiveFiveDeathsAndTheLastReturnsToTheMenu) {
  testing::TempFolder folder;
  constexpr std::string_view lava = "4444444444444444";
  testing::writeMiniTree(folder.path(), {air, air, air, air, air, air, air, air, air, lava});
  // A key after each death; the menu ignores Space.
  std::string keys = "0.1 Enter\n";
  for (int i = 0; i < 50; ++i) keys += "+0.5 Space\n";
  testing::Scenario scenario(folder.path(), keys);
  Game& game = scenario.game();

  std::vector<int> livesAtDeath;
  std::vector<std::string> countsShown;
  State last = State::TitleMenu;
  int menus = 0;
  scenario.watch([&](const Frame& frame) {
    if (game.current == last) return;
    last = game.current;
    if (last == State::LavaDeath) livesAtDeath.push_back(game.state.lives);
    // The count's digit and blank: the hero, at (20, 0) or (10, 10), covers
    // the cells before them.
    if (last == State::IdleRightWait) countsShown.push_back(textAt(frame, 2, 6, 2));
    if (last == State::TitleMenu) ++menus;
  });
  const auto result = scenario.run(seconds(25));
  EXPECT_EQ(result.status, 124) << result.message;

  EXPECT_EQ(livesAtDeath, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(countsShown, (std::vector<std::string>{"5 ", "4 ", "3 ", "2 ", "1 "}));
  EXPECT_EQ(menus, 1) << "the title menu once, after the fifth death";
  EXPECT_EQ(game.current, State::TitleMenu);
  EXPECT_EQ(game.state.lives, 0);
}

}  // namespace
}  // namespace ruxa
