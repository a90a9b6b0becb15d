#pragma once
#include "tools/data_making/map_source.h"

namespace ruxa::checking {

// Where a hero let go at (x, y) comes to rest: the ground test looks at the
// cell one row below the one holding the hero's top-left pixel, in column
// floor(x / 19), one pixel lower at a time.
struct Landing {
  enum class Kind { Ground, Lava, OffTheMap } kind;
  int y;
  int row, column;  // the cell that ended the fall (the last one tested when off the map)
};

Landing fall(const CellCodes& cells, int x, int y);

}  // namespace ruxa::checking
