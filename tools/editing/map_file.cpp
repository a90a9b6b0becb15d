/*
 * Names a screen's map file as the game does and writes its text through the game folder: beside
 * the file found, then put in its place.
 */
#include "tools/editing/map_file.h"

#include "game/game_files.h"

namespace ruxa::editing {

std::string mapFileName(int screenNo) { return mapFile(screenNo); }

void writeMapFile(const GameFolder& folder, int screenNo, const CellCodes& cells, Durability durability) {
  const std::string name = mapFileName(screenNo);
  const std::string text = mapFileText(cells);
  auto [file, contents] = folder.writeBeside(folder.find(name), name);
  file.writeAt(0, text.data(), text.size());
  contents.putInPlace(file, durability, name);
}

}  // namespace ruxa::editing
