// The title menu's cursor: where it is drawn after each key, the wrap at
// both ends, and the entry that Enter chooses.
#include <gtest/gtest.h>

#include <optional>

#include "scenarios/scenario.h"
#include "shell/shell.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::TempFolder;
namespace colour = testing::colour;

struct MenuCase {
  const char* name;
  const char* keys;  // all typed at once: the menu takes one per cycle
  std::vector<int> cursorRows;  // the y of each place the cursor is drawn at, in order
  std::optional<State> chosen;  // nothing: quit
};

std::ostream& operator<<(std::ostream& out, const MenuCase& c) { return out << c.name; }

class TitleMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(TitleMenu, MovesTheCursorAndChoosesTheEntry) {
  const MenuCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {});
  testing::writeFile(folder.path() / "JEU.JEU", " 1 \r\n");
  GameFixture fixture(folder.path(), c.keys);
  Game& game = fixture.game();
  game.state = {7, 8, 9, 2, 1};
  testing::Trail cursor({colour::heroRight1});
  fixture.watch([&](const Frame& frame) { cursor.see(frame); });

  std::optional<State> chosen;
  try {
    chosen = titleMenu(game);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0) << c.name;
  }
  EXPECT_EQ(chosen, c.chosen) << c.name;
  std::vector<int> rows;
  for (const testing::Spot& spot : cursor.spots()) {
    EXPECT_EQ(spot.x, 100) << c.name;
    rows.push_back(spot.y);
  }
  EXPECT_EQ(rows, c.cursorRows) << c.name;

  if (!c.chosen) {
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "JEU.JEU")) << "quitting deletes the state file";
  } else if (*c.chosen == State::NewGame) {
    EXPECT_EQ(game.state.screenNo, 1);
    EXPECT_EQ(game.state.lives, 5);
    EXPECT_EQ(game.state.facing, 1) << "the facing is kept";
  } else {
    EXPECT_EQ(game.state.screenNo, 9) << "only a new game changes the game state";
    EXPECT_EQ(game.state.lives, 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shell, TitleMenu,
    ::testing::Values(
        MenuCase{"Enter at once", "0 Enter\n", {90}, State::NewGame},
        MenuCase{"one down", "0 Down\n0 Enter\n", {90, 110}, State::LoadDialog},
        MenuCase{"two down", "0 Down\n0 Down\n0 Enter\n", {90, 110, 130}, State::SaveDialog},
        MenuCase{"three down", "0 Down\n0 Down\n0 Down\n0 Enter\n", {90, 110, 130, 150}, State::ClosingText},
        MenuCase{"four down", "0 Down\n0 Down\n0 Down\n0 Down\n0 Enter\n", {90, 110, 130, 150, 170}, std::nullopt},
        // Down from the last entry wraps to the first...
        MenuCase{"down from the last", "0 Down\n0 Down\n0 Down\n0 Down\n0 Down\n0 Enter\n",
                 {90, 110, 130, 150, 170, 90}, State::NewGame},
        MenuCase{"down past the last", "0 Down\n0 Down\n0 Down\n0 Down\n0 Down\n0 Down\n0 Enter\n",
                 {90, 110, 130, 150, 170, 90, 110}, State::LoadDialog},
        // ...as Up from the first wraps to the last.
        MenuCase{"up from the first", "0 Up\n0 Enter\n", {90, 170}, std::nullopt},
        MenuCase{"up twice", "0 Up\n0 Up\n0 Enter\n", {90, 170, 150}, State::ClosingText},
        MenuCase{"up from the last", "0 Up\n0 Up\n0 Up\n0 Up\n0 Up\n0 Enter\n", {90, 170, 150, 130, 110, 90},
                 State::NewGame},
        MenuCase{"down then up", "0 Down\n0 Up\n0 Up\n0 Enter\n", {90, 110, 90, 170}, std::nullopt},
        // Every other key is ignored.
        MenuCase{"other keys", "0 Left\n0 Right\n0 Esc\n0 Space\n0 \"a\"\n0 PageDown\n0 Down\n0 Enter\n", {90, 110},
                 State::LoadDialog}));

}  // namespace
}  // namespace ruxa
