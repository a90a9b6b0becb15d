/*
 * Lists the game names of the files the game reads: each image buffer that has a file, then the
 * palette, the closing text and one map for each screen from 1 to rules::screenCount.
 */
#include "tools/checking/game_files.h"

#include "game/rules.h"

namespace ruxa::checking {

std::vector<std::string> filesTheGameReads() {
  std::vector<std::string> files;
  for (const ImageBufferFile& picture : imageBuffers())
    if (picture.hasFile()) files.push_back(picture.file());
  files.emplace_back(paletteFile);
  files.emplace_back(closingTextFile);
  for (int screen = 1; screen <= rules::screenCount; ++screen) files.push_back(mapFile(screen));
  return files;
}

}  // namespace ruxa::checking
