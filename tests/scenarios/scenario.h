#pragma once
// Headless runs of the whole game on small fixture trees: a temporary game
// folder, a key script, a time limit; then the files, the screen and the exit
// status are there to be checked.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/platform/headless/headless_platform.h"
#include "services/services.h"
#include "shell/game.h"

namespace ruxa::testing {

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Colours of the mini tree's pictures, so a screen check can tell them apart.
namespace colour {
constexpr std::uint8_t backLeft = 1, backRight = 2;
constexpr std::uint8_t heroRight1 = 40, heroRight2 = 41, heroLeft1 = 42, heroLeft2 = 43, heroDeath = 44;
constexpr std::uint8_t tile1 = 50, tile2 = 51, tile3 = 52, lava = 53, life = 60, title = 70, menu = 71;
}  // namespace colour

// A map as 10 rows of 16 cell codes, written as digits: "1111000000000000".
using MapRows = std::array<std::string_view, 10>;

// Writes a small complete data tree: plain square pictures in the colours
// above (hero pictures fill their 20 x 20 square; masks are 0 under them),
// a palette file, ten copies of `map`, an empty save folder and a short
// closing text.
void writeMiniTree(const std::filesystem::path& root, const MapRows& map);
void writeMap(const std::filesystem::path& root, int screenNo, const MapRows& map);
// An image file holding a w x h picture of one colour.
void writePicture(const std::filesystem::path& file, int w, int h, std::uint8_t colour);
void writeFile(const std::filesystem::path& file, std::string_view bytes);
std::string readFile(const std::filesystem::path& file);

// The state file's bytes for a game state.
std::string stateFileBytes(int heroX, int heroY, int screenNo, int lives, int facing);

// The character shown in a text cell, found by drawing every glyph on a
// scratch screen and comparing; '\xff' stands for a cell that is no glyph.
std::uint8_t characterAt(const Frame& frame, int row, int column);
// The characters of a row from a column on (count cells).
std::string textAt(const Frame& frame, int row, int column, int count);

struct RunResult {
  int status = -1;      // the ProgramEnd status; 124 when the time limit stopped it
  std::string message;  // the ProgramEnd message
  VirtualTime endedAt = 0;
};

// One headless run of the game from its start-up.
class Scenario {
 public:
  Scenario(const std::filesystem::path& folder, std::string_view keyScript);
  // Runs until the game ends or the time limit is reached (at a keyboard poll).
  RunResult run(VirtualTime limit);

  Services& services() { return *services_; }
  const Frame& frame() { return services_->screen().frame(); }
  int bells() const { return platform_->bells(); }

 private:
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Services> services_;
};

// A game set up without a run, for the play subroutines: pictures loaded from
// the folder, no trap unless one is installed, the current map chosen.
class GameFixture {
 public:
  explicit GameFixture(const std::filesystem::path& folder, std::string_view keyScript = {});
  Game& game() { return *game_; }
  Services& services() { return *services_; }
  int bells() const { return platform_->bells(); }

 private:
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Game> game_;
};

}  // namespace ruxa::testing
