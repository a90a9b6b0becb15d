// Makes the game's data folder (data/ruxa/) from the editable sources in
// assets/: pictures, palette, maps and closing text. With --check it writes
// nothing and lists the files that differ from what the sources make.
//
//   ruxa-make-data <assets folder> <game folder>
//   ruxa-make-data --check <assets folder> <game folder>

#include <cstdio>
#include <exception>
#include <string>

#include "tools/data_making/data_tree.h"

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 3 && !check) {
    std::fprintf(stderr, "usage: ruxa-make-data [--check] <assets folder> <game folder>\n");
    return 2;
  }
  const char* assets = argv[argc - 2];
  const char* gameFolder = argv[argc - 1];
  try {
    const ruxa::DataTree tree = ruxa::makeDataTree(assets);
    if (check) {
      const auto differences = ruxa::differencesFrom(tree, gameFolder);
      for (const std::string& line : differences) std::printf("%s\n", line.c_str());
      return differences.empty() ? 0 : 1;
    }
    ruxa::writeDataTree(tree, gameFolder);
    std::printf("%zu files written under %s/ruxa\n", tree.size(), gameFolder);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ruxa-make-data: %s\n", e.what());
    return 1;
  }
}
