// Draws screens of a data tree to PNG pictures, as the game would show them:
// one play screen (background, tiles, life icon), a contact sheet of the ten
// screens, the title menu with its cursor, or the game's icon. The folder is
// read by the game itself (its start-up's pictures and palette, its screen
// entry and map lookups), so the picture is the screen the game plays, and
// a file the game cannot read is refused with the game's own message.
//
//   ruxa-render-screens <game folder> screen <1-10> <out.png>
//   ruxa-render-screens <game folder> sheet <out.png>
//   ruxa-render-screens <game folder> title <out.png>
//   ruxa-render-screens <game folder> icon <size> <out.png>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "services/errors/run_time_error.h"
#include "tools/data_making/screen_pictures.h"
#include "tools/pack_game/pack_game.h"

namespace {

ruxa::IndexedPicture playScreen(ruxa::PackGame& pack, int number) {
  pack.drawScreen(number);
  return pack.screenPicture();
}

int usage() {
  std::fprintf(stderr,
               "usage: ruxa-render-screens <game folder> screen <1-10> <out.png>\n"
               "       ruxa-render-screens <game folder> sheet <out.png>\n"
               "       ruxa-render-screens <game folder> title <out.png>\n"
               "       ruxa-render-screens <game folder> icon <size> <out.png>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  const std::filesystem::path gameFolder = argv[1];
  const std::string what = argv[2];
  try {
    ruxa::PackGame pack(gameFolder);
    const ruxa::GamePictures pictures = ruxa::gamePicturesOf(pack);
    ruxa::IndexedPicture out;
    if (what == "screen" && argc == 5) {
      const int number = std::stoi(argv[3]);
      if (number < 1 || number > 10) return usage();
      out = playScreen(pack, number);
    } else if (what == "sheet" && argc == 4) {
      std::vector<ruxa::IndexedPicture> screens;
      for (int number = 1; number <= 10; ++number) screens.push_back(playScreen(pack, number));
      out = ruxa::contactSheet(screens, 2, 6);
    } else if (what == "title" && argc == 4) {
      pack.drawTitle();
      out = pack.screenPicture();
    } else if (what == "icon" && argc == 5) {
      out = ruxa::iconPicture(pictures, std::stoi(argv[3]));
    } else {
      return usage();
    }
    const std::string error = ruxa::writeIndexedPng(argv[argc - 1], out);
    if (!error.empty()) throw std::runtime_error(error);
    return 0;
  } catch (const ruxa::RunTimeError& e) {
    std::fprintf(stderr, "ruxa-render-screens : %s\n", ruxa::failureMessage(e).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ruxa-render-screens: %s\n", e.what());
  }
  return 1;
}
