#include "tools/checking/game_files.h"

namespace ruxa::checking {

const std::vector<GamePicture>& gamePictures() {
  // Hero frames and tiles are drawn anywhere up to (300, 180); the rest at
  // their fixed places: the backgrounds at (0, 0) and (160, 0), the life icon
  // at (0, 0), the title at (110, 0) and the menu at (130, 90).
  static const char* const anywhere = "anywhere on the grid, up to (300, 180)";
  static const std::vector<GamePicture> pictures{
      {"ruxa\\bsv\\ruxad1.bsv", 400, 20, 20, anywhere, nullptr},
      {"ruxa\\bsv\\ruxad2.bsv", 400, 20, 20, anywhere, nullptr},
      {"ruxa\\bsv\\ruxag1.bsv", 400, 20, 20, anywhere, nullptr},
      {"ruxa\\bsv\\ruxag2.bsv", 400, 20, 20, anywhere, nullptr},
      {"ruxa\\bsv\\ruxat1.bsv", 400, 20, 20, anywhere, nullptr},
      {"ruxa\\mask\\mruxad1.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxad1.bsv"},
      {"ruxa\\mask\\mruxad2.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxad2.bsv"},
      {"ruxa\\mask\\mruxag1.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxag1.bsv"},
      {"ruxa\\mask\\mruxag2.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxag2.bsv"},
      {"ruxa\\mask\\mruxat1.bsv", 400, 20, 20, anywhere, "ruxa\\bsv\\ruxat1.bsv"},
      {"ruxa\\fond\\volc1.bsv", 32000, 320, 200, "at (0, 0)", nullptr},
      {"ruxa\\fond\\volc2.bsv", 32000, 160, 200, "at (160, 0)", nullptr},
      {"ruxa\\bsv\\sol1.bsv", 400, 20, 20, anywhere, nullptr},
      {"ruxa\\bsv\\sol2.bsv", 400, 20, 20, anywhere, nullptr},
      {"ruxa\\bsv\\sol3.bsv", 400, 20, 20, anywhere, nullptr},
      {"ruxa\\bsv\\lave.bsv", 400, 20, 20, anywhere, nullptr},
      {"ruxa\\bsv\\vie.bsv", 400, 320, 200, "at (0, 0)", nullptr},
      {"ruxa\\mask\\mvie.bsv", 400, 320, 200, "at (0, 0)", "ruxa\\bsv\\vie.bsv"},
      {"ruxa\\bsv\\titre.bsv", 3072, 210, 200, "at (110, 0)", nullptr},
      {"ruxa\\mask\\mtitre.bsv", 3072, 210, 200, "at (110, 0)", "ruxa\\bsv\\titre.bsv"},
      {"ruxa\\bsv\\menu.bsv", 8343, 190, 110, "at (130, 90)", nullptr},
      {"ruxa\\mask\\mmenu.bsv", 8343, 190, 110, "at (130, 90)", "ruxa\\bsv\\menu.bsv"},
  };
  return pictures;
}

std::string mapFile(int screen) { return "ruxa\\map\\map" + std::to_string(screen) + "-1.map"; }

std::vector<std::string> filesTheGameReads() {
  std::vector<std::string> files;
  for (const GamePicture& picture : gamePictures()) files.emplace_back(picture.file);
  files.emplace_back(paletteFile);
  files.emplace_back(closingTextFile);
  for (int screen = 1; screen <= 10; ++screen) files.push_back(mapFile(screen));
  return files;
}

}  // namespace ruxa::checking
