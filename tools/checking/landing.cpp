#include "tools/checking/landing.h"

#include "game/rules.h"

namespace ruxa::checking {

// Play's ground test, one pixel lower at a time, on cells held in memory:
// the cell it looks at and what each code does are the game's own rules.
Landing fall(const CellCodes& cells, int x, int y) {
  int column = rules::floorDiv(x, 19);
  for (; y <= 180; ++y) {
    const int n = rules::groundCell(x, y);
    if (n > rules::mapCells) break;
    const int row = (n - 1) / rules::gridColumns;
    column = (n - 1) % rules::gridColumns;
    switch (rules::underfoot(cells.codes[n - 1])) {
      case rules::Underfoot::Ground: return {Landing::Kind::Ground, y, row, column};
      case rules::Underfoot::Lava: return {Landing::Kind::Lava, y, row, column};
      case rules::Underfoot::Nothing:
      case rules::Underfoot::Unknown: break;  // a fall leaves the flag unset: it goes on
    }
  }
  return {Landing::Kind::OffTheMap, y, mapRows - 1, column};
}

}  // namespace ruxa::checking
