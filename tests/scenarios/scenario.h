#pragma once
// Headless runs of the whole game on small fixture trees: a temporary game
// folder, a key script, a time limit; then the files, the screen and the exit
// status are there to be checked.
#include <sys/types.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/platform/headless/headless_platform.h"
#include "services/services.h"
#include "game/game.h"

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

constexpr std::string_view airRow = "0000000000000000";
constexpr MapRows allAir{airRow, airRow, airRow, airRow, airRow, airRow, airRow, airRow, airRow, airRow};

// A background in which every pixel differs from its neighbours and from
// the mini tree's colours, so a block put back one pixel off shows.
inline std::uint8_t texturedAt(int x, int y) { return static_cast<std::uint8_t>(100 + (3 * x + 7 * y) % 100); }
void paintTextured(Frame& frame);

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

// A path as one word of a host shell command, whatever it holds.
std::string quoted(const std::filesystem::path& path);

// A host shell command run to its end: its exit status (-1 when it did not
// exit) and what it wrote to its standard output. Every test that runs the
// game or a tool as a program goes through it.
struct CommandOutput {
  int status = -1;
  std::string output;
};
CommandOutput runCommand(const std::string& command);

// A program (argv[0] its path) started in the background, in the test's
// environment changed as given: "NAME=value" sets, "NAME" removes. Its input
// and output are /dev/null, its errors go to `errors`. Returns the process,
// or -1; the caller waits for it (waitpid).
pid_t startProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const std::filesystem::path& errors = "/dev/null");

// The state file's bytes for a game state.
std::string stateFileBytes(int heroX, int heroY, int screenNo, int lives, int facing);

// The character shown in a text cell, found by comparing it with each glyph
// of the reviewed picture of the font, in the text colours (15 on 0); '\xff'
// stands for a cell that is no glyph.
std::uint8_t characterAt(const Frame& frame, int row, int column);
// The characters of a row from a column on (count cells).
std::string textAt(const Frame& frame, int row, int column, int count);

// A headless platform that shows each frame handed to the display (once per
// millisecond of game time, and at every key poll) to a watcher, so a test
// can follow what the player would have seen, position by position.
class WatchedPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void watch(std::function<void(const Frame&)> watcher) { watcher_ = std::move(watcher); }
  void refresh(const Frame& frame) override {
    if (watcher_) watcher_(frame);
  }

 private:
  std::function<void(const Frame&)> watcher_;
};

// The top-left corner of a picture seen on the screen.
struct Spot {
  int x = 0, y = 0;
  bool operator==(const Spot&) const = default;
};

// Where a whole 20 x 20 square of one of the colours stands in the frame
// (the mini tree's hero pictures are such squares); nothing when none does.
std::optional<Spot> squareOf(const Frame& frame, const std::vector<std::uint8_t>& colours);

// The places a 20 x 20 picture is seen at, in order, each once per stay.
class Trail {
 public:
  explicit Trail(std::initializer_list<std::uint8_t> colours) : colours_(colours) {}
  void see(const Frame& frame);
  const std::vector<Spot>& spots() const { return spots_; }

 private:
  std::vector<std::uint8_t> colours_;
  std::vector<Spot> spots_;
  std::uint64_t revisionSeen_ = ~std::uint64_t{0};
};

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
  // The game of the run, to be looked at while it runs or after it.
  Game& game() { return *game_; }
  const Frame& frame() { return services_->screen().frame(); }
  int bells() const { return platform_->bells(); }
  void watch(std::function<void(const Frame&)> watcher) { platform_->watch(std::move(watcher)); }

 private:
  std::unique_ptr<WatchedPlatform> platform_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Game> game_;
};

// A game set up without a run, for the play subroutines: pictures loaded from
// the folder, no trap unless one is installed, the current map chosen.
class GameFixture {
 public:
  explicit GameFixture(const std::filesystem::path& folder, std::string_view keyScript = {});
  Game& game() { return *game_; }
  Services& services() { return *services_; }
  int bells() const { return platform_->bells(); }
  void watch(std::function<void(const Frame&)> watcher) { platform_->watch(std::move(watcher)); }

 private:
  std::unique_ptr<WatchedPlatform> platform_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Game> game_;
};

}  // namespace ruxa::testing
