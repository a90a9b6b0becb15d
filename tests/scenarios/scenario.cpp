/*
 * Builds the headless harness the scenario tests run on: temporary folders, fixture trees of
 * pictures, maps, palette and closing text, the expected state-file bytes, spawned programs, and
 * readers that turn frame pixels back into characters or 20-pixel squares. A test first writes a
 * tree with writeMiniTree, then a Scenario parses its key script and builds platform, services and
 * game in that order. Scenario::run drives startUp until the game ends or virtual time reaches the
 * limit. textAt, squareOf and Trail then read what was drawn.
 */
#include "scenarios/scenario.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "services/files/number_text.h"
#include "services/platform/key_script.h"
#include "services/platform/png/indexed_png.h"
#include "shell/start_up.h"

// The process's own environment, which startProgram copies for the child.
extern char** environ;

namespace ruxa::testing {

namespace fs = std::filesystem;

// The pid and a counter shared by every instance keep paths distinct, e.g. pid 4242's third folder
// is ruxa-test-4242-2; anything left at that path by an earlier process with the same pid is
// removed first.
TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("ruxa-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

// The error_code overload keeps a failed removal from throwing out of a destructor.
TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void writeFile(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  // Binary and truncated, so the file holds exactly the given bytes with "\r\n" untranslated.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string quoted(const fs::path& path) {
  std::string word = "'";
  // Shell quoting: each single quote becomes '\'' (close, escaped quote, reopen), so it's gives
  // 'it'\''s'.
  for (const char c : path.string()) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

CommandOutput runCommand(const std::string& command) {
  CommandOutput run;
  FILE* pipe = popen(command.c_str(), "r");
  // A failed popen returns the default-built result.
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  // A command that did not exit normally, such as one killed by a signal, reports -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

pid_t startProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const fs::path& errors) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view setting(*e);
    const std::string_view name = setting.substr(0, setting.find('='));
    bool changed = false;
    // An inherited setting is dropped when any change names the same variable; a change without
    // '=' thus only unsets it, e.g. "HOME" removes HOME while "HOME=/x" replaces it.
    for (const std::string& change : environment) changed |= change.substr(0, change.find('=')) == name;
    if (!changed) env.emplace_back(setting);
  }
  for (const std::string& change : environment)
    if (change.find('=') != std::string::npos) env.push_back(change);
  // Copied because posix_spawn takes char* pointers, which the const strings cannot give; both
  // arrays must outlive the spawn call.
  std::vector<std::string> args = argv;
  std::vector<char*> argp, envp;
  for (std::string& a : args) argp.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argp.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The child reads nothing and its output is discarded; only its error stream is kept, in the
  // errors file, created or truncated.
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // argp[0] is used as a path, not searched for in PATH; -1 reports a failed spawn.
  if (posix_spawn(&pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened yields no characters, so it reads as an empty string.
  text << in.rdbuf();
  return text.str();
}

void writePicture(const fs::path& file, int w, int h, std::uint8_t colour) {
  const int length = 4 + w * h;
  // Sizes are stored low byte first: for 20 by 20, length 404 gives 0x94 then 0x01.
  std::string bytes{'\xFD', 0, 0, 0, 0, static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
  bytes += static_cast<char>((w * 8) & 0xFF);
  bytes += static_cast<char>((w * 8) >> 8);
  bytes += static_cast<char>(h & 0xFF);
  bytes += static_cast<char>(h >> 8);
  bytes.append(static_cast<std::size_t>(w * h), static_cast<char>(colour));
  writeFile(file, bytes);
}

void writeMap(const fs::path& root, int screenNo, const MapRows& map) {
  std::string text;
  for (std::string_view row : map) {
    // Each cell digit becomes its number text on its own CRLF line, row after row, so '4' is
    // written as numberText(4).
    for (char c : row) text += numberText(c - '0') + "\r\n";
  }
  writeFile(root / "ruxa" / "map" / ("MAP" + std::to_string(screenNo) + "-1.MAP"), text);
}

// Written out by the rule of the number text (a blank or "-", the digits,
// a blank), not by the game's own formatter, so a fault in that shows.
std::string stateFileBytes(int heroX, int heroY, int screenNo, int lives, int facing) {
  std::string text;
  // Example: -3200 gives "-3200 \r\n" and 160 gives " 160 \r\n".
  for (int v : {heroX, heroY, screenNo, lives, facing}) text += (v < 0 ? "-" : " ") + std::to_string(std::abs(v)) + " \r\n";
  return text;
}

void writeMiniTree(const fs::path& root, const MapRows& map) {
  const fs::path bsv = root / "ruxa" / "bsv", mask = root / "ruxa" / "mask";
  // Every picture is one solid colour, and masks are all 0.
  writePicture(bsv / "RUXAD1.BSV", 20, 20, colour::heroRight1);
  writePicture(bsv / "RUXAD2.BSV", 20, 20, colour::heroRight2);
  writePicture(bsv / "RUXAG1.BSV", 20, 20, colour::heroLeft1);
  writePicture(bsv / "RUXAG2.BSV", 20, 20, colour::heroLeft2);
  writePicture(bsv / "RUXAT1.BSV", 20, 20, colour::heroDeath);
  for (const char* name : {"MRUXAD1.BSV", "MRUXAD2.BSV", "MRUXAG1.BSV", "MRUXAG2.BSV", "MRUXAT1.BSV"})
    writePicture(mask / name, 20, 20, 0);
  writePicture(root / "ruxa" / "fond" / "VOLC1.BSV", 160, 200, colour::backLeft);
  writePicture(root / "ruxa" / "fond" / "VOLC2.BSV", 160, 200, colour::backRight);
  writePicture(bsv / "SOL1.BSV", 20, 20, colour::tile1);
  writePicture(bsv / "SOL2.BSV", 20, 20, colour::tile2);
  writePicture(bsv / "SOL3.BSV", 20, 20, colour::tile3);
  writePicture(bsv / "LAVE.BSV", 20, 20, colour::lava);
  // The life icon is kept small, clear of the life count at x 24.
  writePicture(bsv / "VIE.BSV", 8, 8, colour::life);
  writePicture(mask / "MVIE.BSV", 8, 8, 0);
  writePicture(bsv / "TITRE.BSV", 40, 20, colour::title);
  writePicture(mask / "MTITRE.BSV", 40, 20, 0);
  writePicture(bsv / "MENU.BSV", 60, 100, colour::menu);
  writePicture(mask / "MMENU.BSV", 60, 100, 0);

  std::string palette = "JASC-PAL\r\n0100\r\n16\r\n";
  for (int i = 0; i < 16; ++i) {
    // Sixteen greys, i * 16 for entries 0 to 14 and 255 for entry 15, so entry 3 is "48 48 48".
    const int v = i == 15 ? 255 : i * 16;
    palette += std::to_string(v) + " " + std::to_string(v) + " " + std::to_string(v) + "\r\n";
  }
  writeFile(root / "ruxa" / "RUXA.PAL", palette);
  // All ten screens share the one map, and the save folder starts empty.
  for (int screen = 1; screen <= 10; ++screen) writeMap(root, screen, map);
  fs::create_directories(root / "ruxa" / "save");
  writeFile(root / "ruxa" / "RUXA.TIM", "Bravo !\r\n....\r\n");
}

namespace {

std::vector<ScriptedKey> keysOf(std::string_view script) {
  KeyScriptError error{};
  auto keys = parseKeyScript(script, &error);
  // A bad script throws while the Scenario is being constructed, naming its line, before any game
  // is built.
  if (error.line != 0) throw std::runtime_error("key script line " + std::to_string(error.line) + ": " + error.message);
  return keys;
}

// Glyph cells as the reviewed picture of the font shows them (16 codes to a
// row), in the game's text colours: 15 on the background colour 0. Drawn by
// the text code itself, they would hide any fault of its font or colours.
const std::array<std::array<std::uint8_t, 64>, 256>& glyphCells() {
  // Read once per process. The 128 by 128 picture is a 16 by 16 grid of 8 by 8 glyphs, so code 65
  // starts at x 8, y 32.
  static const auto cells = [] {
    std::string error;
    const std::optional<IndexedPicture> font =
        readIndexedPng(fs::path(RUXA_FIXTURES) / "text" / "font.png", &error);
    if (!font || font->width != 128 || font->height != 128)
      throw std::runtime_error("the font's reviewed picture cannot be read: " + error);
    std::array<std::array<std::uint8_t, 64>, 256> all{};
    for (int code = 0; code < 256; ++code)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const std::uint8_t shown = font->pixels[((code / 16) * 8 + y) * 128 + (code % 16) * 8 + x];
          if (shown != 0 && shown != 15) throw std::runtime_error("the font's picture holds another colour");
          all[code][y * 8 + x] = shown;
        }
    return all;
  }();
  return cells;
}

// characterAt never returns these codes as matches.
bool isCommand(int code) { return code == 7 || (code >= 9 && code <= 13) || (code >= 28 && code <= 31); }

}  // namespace

// Row and column count from 1: row 2, column 4 is the cell at x 24, y 8. The first matching code
// wins; 0xFF means no glyph matches, e.g. a cell partly covered by a sprite.
std::uint8_t characterAt(const Frame& frame, int row, int column) {
  std::array<std::uint8_t, 64> cell{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cell[y * 8 + x] = frame.pixels[(8 * (row - 1) + y) * screenWidth + 8 * (column - 1) + x];
  const auto& glyphs = glyphCells();
  // Blank first, so an empty cell reads as a space rather than code 0.
  if (cell == glyphs[' ']) return ' ';
  for (int code = 0; code < 256; ++code)
    if (!isCommand(code) && cell == glyphs[code]) return static_cast<std::uint8_t>(code);
  return 0xFF;
}

std::string textAt(const Frame& frame, int row, int column, int count) {
  std::string text;
  // Each cell gives one char, 0xFF included, so a covered cell still keeps its place in the
  // string.
  for (int c = column; c < column + count; ++c) text += static_cast<char>(characterAt(frame, row, c));
  return text;
}

void paintTextured(Frame& frame) {
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) frame.pixels[y * screenWidth + x] = texturedAt(x, y);
}

std::optional<Spot> squareOf(const Frame& frame, const std::vector<std::uint8_t>& colours) {
  std::array<bool, 256> wanted{};
  for (std::uint8_t c : colours) wanted[c] = true;
  const auto pixel = [&](int x, int y) { return frame.pixels[y * screenWidth + x]; };
  // Scans rows top to bottom, left to right, returning the first corner of a 20 by 20 square of
  // one single wanted colour; a square mixing two wanted colours does not count.
  for (int y = 0; y + 20 <= screenHeight; ++y)
    for (int x = 0; x + 20 <= screenWidth; ++x) {
      const std::uint8_t c = pixel(x, y);
      if (!wanted[c]) continue;
      bool whole = true;
      for (int r = 0; r < 20 && whole; ++r)
        for (int k = 0; k < 20 && whole; ++k) whole = pixel(x + k, y + r) == c;
      if (whole) return Spot{x, y};
    }
  return std::nullopt;
}

void Trail::see(const Frame& frame) {
  // Redraws that change no pixel leave the revision as it was.
  if (frame.revision == revisionSeen_) return;
  revisionSeen_ = frame.revision;
  const std::optional<Spot> spot = squareOf(frame, colours_);
  // Only a spot that differs from the last one recorded is added, so a standing hero leaves one
  // entry.
  if (spot && (spots_.empty() || spots_.back() != *spot)) spots_.push_back(*spot);
}

// keysOf runs first, so a bad script throws before services or game exist; services refer to the
// platform, and the game to the services.
Scenario::Scenario(const fs::path& folder, std::string_view keyScript)
    : platform_(std::make_unique<WatchedPlatform>(folder, keysOf(keyScript))),
      services_(std::make_unique<Services>(platform_->platform())),
      game_(std::make_unique<Game>(*services_)) {}

RunResult Scenario::run(VirtualTime limit) {
  RunResult result;
  // Reaching the limit ends the run through ProgramEnd; the tests read 124 as stopped by the limit
  // and 0 as quit from the menu.
  services_->stopAt(limit);
  try {
    startUp(*game_);
  } catch (const ProgramEnd& end) {
    result.status = end.status;
    result.message = end.message;
  }
  // Files are closed whether startUp returned or ended by ProgramEnd, before the end time is
  // taken; any other exception skips this.
  services_->dataFiles().closeAll();
  result.endedAt = services_->now();
  return result;
}

// Builds the same three parts as Scenario but never calls startUp: it opens the screen and loads
// pictures so single routines can be tested on screen 1's map.
GameFixture::GameFixture(const fs::path& folder, std::string_view keyScript)
    : platform_(std::make_unique<WatchedPlatform>(folder, keysOf(keyScript))),
      services_(std::make_unique<Services>(platform_->platform())),
      game_(std::make_unique<Game>(*services_)) {
  services_->openScreen();
  setUpPictures(*game_);
  game_->mapName = "map1-1.map";
}

}  // namespace ruxa::testing
