#pragma once
#include <array>
#include <string>
#include <string_view>

#include "game/game.h"

namespace ruxa {

// The folders of the data tree, as the game names them.
namespace folders {
inline constexpr const char* images = "ruxa\\bsv\\";
inline constexpr const char* masks = "ruxa\\mask\\";
inline constexpr const char* maps = "ruxa\\map\\";
inline constexpr const char* backgrounds = "ruxa\\fond\\";
}  // namespace folders

// One of the 24 image buffers the start-up creates: its place in
// `Pictures`, the file loaded into it (22 of them have one), the size of the
// buffer, and the largest picture that fits everywhere the game draws it.
struct ImageBufferFile {
  ImageBuffer Pictures::*buffer;
  const char* folder;  // one of `folders`; nullptr for the two buffers the game fills itself
  const char* name;    // "ruxad1.bsv"
  int highestIndex;    // the buffer holds highestIndex + 1 words
  int maxWidth, maxHeight;
  const char* place;   // where the game draws it, for a message
  const char* maskOf;  // the file of the picture this one masks, or nullptr

  bool hasFile() const { return name != nullptr; }
  std::string file() const { return std::string(folder) + name; }  // "ruxa\bsv\ruxad1.bsv"
};

// The 24 buffers in the order the start-up creates them; it loads the 22
// files in the same order. The two without a file hold the block under the
// hero (or the menu cursor) and the hero as last drawn.
const std::array<ImageBufferFile, 24>& imageBuffers();

// The palette file, as the start-up names it: the final blank is part of the
// name passed, and the file services drop it.
inline constexpr const char* paletteName = "ruxa\\ruxa.pal ";
inline constexpr const char* paletteFile = "ruxa\\ruxa.pal";
inline constexpr const char* closingTextFile = "ruxa\\ruxa.tim";

// The map files of the ten screens, in `folders::maps`: fixed names.
inline constexpr std::array<std::string_view, 10> mapNames{
    "map1-1.map", "map2-1.map", "map3-1.map", "map4-1.map", "map5-1.map",
    "map6-1.map", "map7-1.map", "map8-1.map", "map9-1.map", "map10-1.map",
};
// "ruxa\map\map3-1.map" for screen 3 (1 to 10).
std::string mapFile(int screenNo);

}  // namespace ruxa
