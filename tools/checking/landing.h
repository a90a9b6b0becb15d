#pragma once
#include "tools/data_making/map_source.h"

namespace ruxa::checking {

// Where a hero let go at (x, y) comes to rest: play's ground test
// (rules::groundCell, rules::underfoot), one pixel lower at a time.
struct Landing {
  enum class Kind { Ground, Lava, OffTheMap } kind;
  int y;
  int row, column;  // the cell that ended the fall (the last one tested when off the map)
};

Landing fall(const CellCodes& cells, int x, int y);

}  // namespace ruxa::checking
