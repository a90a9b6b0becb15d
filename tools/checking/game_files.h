#pragma once
#include <string>
#include <vector>

namespace ruxa::checking {

// A picture the start-up loads: its file, the buffer it goes into, and the
// largest picture that fits everywhere the game draws it.
struct GamePicture {
  const char* file;
  int highestIndex;  // the buffer holds highestIndex + 1 words
  int maxWidth, maxHeight;
  const char* place;  // where the game draws it, for the message
  const char* maskOf; // the picture this one masks, or nullptr
};

// The 22 pictures, in the start-up's order.
const std::vector<GamePicture>& gamePictures();

constexpr const char* paletteFile = "ruxa\\ruxa.pal";
constexpr const char* closingTextFile = "ruxa\\ruxa.tim";
std::string mapFile(int screen);

// Every file the game reads, by its game name: the pictures, the palette,
// the closing text and the ten maps.
std::vector<std::string> filesTheGameReads();

}  // namespace ruxa::checking
