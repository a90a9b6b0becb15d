#pragma once
// What the saved-game and closing-text scenarios share: a flat mini tree with
// the fixture saved games, and the pieces of their key scripts.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenarios/scenario.h"

namespace ruxa::testing::saves {

namespace fs = std::filesystem;

constexpr std::string_view air = "0000000000000000";
constexpr std::string_view ground = "1111111111111111";
// Air above one row of ground: a hero at y 160 stands.
constexpr MapRows flat{air, air, air, air, air, air, air, air, air, ground};

// The fixture saved games: VIEILLE (200, 160, screen 3, 2 lives, facing
// left), ALPHA (100, 160, screen 2, 4 lives, facing right) and COURT, which
// holds only three numbers.
inline const std::string vieille = " 200 \r\n 160 \r\n 3 \r\n 2 \r\n 1 \r\n";
inline const std::string alpha = " 100 \r\n 160 \r\n 2 \r\n 4 \r\n 0 \r\n";
// The state that a new game reaches once the hero has landed (about 2.4 s).
inline const std::string landed = " 20 \r\n 160 \r\n 1 \r\n 5 \r\n 0 \r\n";

inline fs::path saveFolder(const fs::path& root) { return root / "ruxa" / "save"; }

inline void writeTree(const fs::path& root, bool withSavedGames = true) {
  writeMiniTree(root, flat);
  if (withSavedGames)
    fs::copy(fs::path(RUXA_FIXTURES) / "saves" / "games", root,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The names in the save folder, sorted.
inline std::vector<std::string> savedNames(const fs::path& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(saveFolder(root))) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Key-script lines. The title menu takes one key per cursor cycle (0.28 s),
// so keys given together are taken one after the other.
inline std::string at(double seconds) { return std::to_string(seconds) + " "; }

// The menu entry `downs` places below "new game", chosen.
inline std::string menuEntry(double seconds, int downs) {
  std::string lines;
  for (int i = 0; i < downs; ++i) lines += at(seconds) + "Down\n";
  return lines + at(seconds) + "Enter\n";
}

// A line typed into a prompt, then Enter.
inline std::string typedLine(double seconds, std::string_view text) {
  std::string lines;
  if (!text.empty()) {
    lines = at(seconds) + "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') lines += '\\';
      lines += c;
    }
    lines += "\"\n";
  }
  return lines + at(seconds) + "Enter\n";
}

// A text row from column 1, trailing blanks dropped.
inline std::string rowText(const Frame& frame, int row) {
  std::string text = textAt(frame, row, 1, 40);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// One headless run from the start-up until `limit` seconds of virtual time
// (or the game's own end), on a fresh tree that `prepare` may change first.
struct GameRun {
  template <class Prepare>
  GameRun(std::string_view script, double limit, Prepare prepare) {
    prepare(folder.path());
    scenario = std::make_unique<Scenario>(folder.path(), script);
    result = scenario->run(static_cast<VirtualTime>(limit * 1e9));
  }
  GameRun(std::string_view script, double limit) : GameRun(script, limit, [](const fs::path& root) { writeTree(root); }) {}

  const fs::path& root() const { return folder.path(); }
  const Frame& frame() { return scenario->frame(); }
  std::string row(int r) { return rowText(frame(), r); }
  std::uint8_t pixel(int x, int y) { return frame().pixels[y * screenWidth + x]; }
  std::string stateFile() const { return readFile(root() / "JEU.JEU"); }

  TempFolder folder;
  std::unique_ptr<Scenario> scenario;
  RunResult result;
};


}  // namespace ruxa::testing::saves
