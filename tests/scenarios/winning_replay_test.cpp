// The committed winning run, replayed headless from the game's start-up: a
// new game, the ten shipped screens crossed without losing a life, and the
// closing text shown to its end.
#include <gtest/gtest.h>

#include "scenarios/scenario.h"
#include "services/platform/key_script.h"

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
  const auto result = scenario.run(keys.back().at + seconds(30));
  EXPECT_EQ(result.status, 124) << result.message;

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
