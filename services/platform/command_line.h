#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/clock/virtual_time.h"

namespace ruxa {

// How a run is presented: the platform layer's options. The game itself
// reads no command line.
struct CommandLine {
  std::filesystem::path gameFolder = ".";
  bool folderGiven = false;  // --dir; else the folder is chosen (docs/game-folder.md)
  // --pack FILE, or the one argument without "--" (a desktop's double
  // click): a level pack file, played from its own saves folder.
  std::optional<std::filesystem::path> pack;
  bool headless = false;
  std::optional<std::filesystem::path> keyScript;
  std::optional<std::filesystem::path> record;  // writes the keys played, as a key script
  std::optional<VirtualTime> until;
  std::optional<std::filesystem::path> screenshot;
  bool companion = false;  // run the game folder's own vamur.exe at start-up
  bool fullscreen = false;
  int scale = 0;  // 0: the largest whole scale that fits the desktop
  bool help = false;
  bool version = false;
};

// Exit statuses of the program besides the game's own 0 and the time
// limit's 124.
constexpr int usageErrorStatus = 2;
constexpr int fatalStatus = 1;
// As for a data file missing beyond what the game can go past.
constexpr int dataMissingStatus = 3;

// Reads the options ("--dir DIR" or "--dir=DIR"). On a usage error returns
// nothing and sets `error` to a French message.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string_view>& arguments, std::string* error);

// The text of --help.
std::string_view helpText();

}  // namespace ruxa
