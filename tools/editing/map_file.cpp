#include "tools/editing/map_file.h"

namespace ruxa::editing {

std::string mapFileName(int screenNo) { return "ruxa\\map\\map" + std::to_string(screenNo) + "-1.map"; }

void writeMapFile(const GameFolder& folder, int screenNo, const CellCodes& cells, Durability durability) {
  const std::string name = mapFileName(screenNo);
  const std::string text = mapFileText(cells);
  auto [file, contents] = folder.writeBeside(folder.find(name), name);
  file.writeAt(0, text.data(), text.size());
  contents.putInPlace(file, durability, name);
}

}  // namespace ruxa::editing
