#include "tools/checking/landing.h"

namespace ruxa::checking {

Landing fall(const CellCodes& cells, int x, int y) {
  const int column = x / 19;
  for (; y <= 180; ++y) {
    const int row = y / 20 + 1;
    if (row >= mapRows) break;
    const int code = cells.at(row, column);
    if (code >= 1 && code <= 3) return {Landing::Kind::Ground, y, row, column};
    if (code == 4) return {Landing::Kind::Lava, y, row, column};
  }
  return {Landing::Kind::OffTheMap, y, mapRows - 1, column};
}

}  // namespace ruxa::checking
