// The committed winning run, replayed headless from the game's start-up: a
// new game, the ten shipped screens crossed without losing a life, and the
// closing text shown to its end. The key script is written by the solver, so
// besides the closing text this test checks facts that do not come from it:
// every screen entered once and in order, five lives all the way, and the
// closing text's first lines where the player reads them. A change of the
// script must keep these; it is reviewed as any change of the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenarios/scenario.h"
#include "services/platform/key_script.h"
#include "game/game.h"

namespace ruxa {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::textAt;

// The lines of a closing text file up to its end marker.
std::vector<std::string> closingLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    std::string line = text.substr(start, end - start);
    if (line == "...." || end == std::string::npos) break;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// The state file's lines.
std::vector<std::string> stateLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(WinningReplay, CrossesTheTenScreensWithEveryLifeAndShowsTheClosingText) {
  testing::TempFolder folder;
  fs::copy(RUXA_DATA, folder.path(), fs::copy_options::recursive);
  const std::string script = readFile(fs::path(RUXA_FIXTURES) / "replays" / "winning.keys");
  KeyScriptError error{};
  const std::vector<ScriptedKey> keys = parseKeyScript(script, &error);
  ASSERT_EQ(error.line, 0) << error.message;
  ASSERT_FALSE(keys.empty());

  // Long enough after the last key for the whole closing text; the run then
  // waits for a key until the time limit stops it.
  testing::Scenario scenario(folder.path(), script);
  const Game& game = scenario.game();
  std::vector<int> screens;
  int fewestLives = 99, mostLives = -99, deaths = 0;
  State last = State::TitleMenu;
  scenario.watch([&](const Frame&) {
    if (screens.empty() || screens.back() != game.state.screenNo) screens.push_back(game.state.screenNo);
    if (game.current != State::TitleMenu) {
      fewestLives = std::min<int>(fewestLives, game.state.lives);
      mostLives = std::max<int>(mostLives, game.state.lives);
    }
    if (game.current != last && game.current == State::LavaDeath) ++deaths;
    last = game.current;
  });
  const auto result = scenario.run(keys.back().at + seconds(30));
  EXPECT_EQ(result.status, 124) << result.message;

  // Screen 0 until the new game; then each screen once, and 11: the game won.
  EXPECT_EQ(screens, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(fewestLives, 5);
  EXPECT_EQ(mostLives, 5);
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(game.current, State::ClosingText);
  // The shipped closing text's first lines, from row 3, column 7.
  EXPECT_EQ(textAt(scenario.frame(), 3, 7, 8), "Bravo ! ");
  EXPECT_EQ(textAt(scenario.frame(), 4, 7, 8), "        ");
  EXPECT_EQ(textAt(scenario.frame(), 5, 7, 23), "Ruxa a travers\x82 les dix");

  const std::vector<std::string> lines = closingLines(readFile(folder.path() / "ruxa" / "ruxa.tim"));
  ASSERT_GE(lines.size(), 1u);
  for (std::size_t n = 0; n < lines.size(); ++n)
    EXPECT_EQ(textAt(scenario.frame(), static_cast<int>(n) + 3, 7, static_cast<int>(lines[n].size())), lines[n])
        << "closing text line " << n + 1;

  // Last written while the hero stood on the tenth screen, with all five lives.
  const std::vector<std::string> state = stateLines(readFile(folder.path() / "JEU.JEU"));
  ASSERT_EQ(state.size(), 5u);
  EXPECT_EQ(state[2], " 10 ") << "screen";
  EXPECT_EQ(state[3], " 5 ") << "lives";
}

}  // namespace
}  // namespace ruxa
