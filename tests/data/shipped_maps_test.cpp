// The ten shipped maps against the game's rules of movement: what the hero
// stands on, where it falls, where it may die, and where it enters.

#include <gtest/gtest.h>

#include <string>

#include "shipped_data.h"

namespace ruxa {
namespace {

using testing::shippedMap;

bool solid(int code) { return code >= 1 && code <= 4; }
bool ground(int code) { return code >= 1 && code <= 3; }
constexpr int lava = 4;

// Where a hero let go at (x, y) comes to rest: the game's ground test, the
// cell one row below the one holding the hero's top-left pixel in column
// floor(x / 19), repeated one pixel lower at a time.
struct Landing {
  bool onGround = false;
  int y = 0;
  std::string what;
};

Landing fall(const CellCodes& cells, int x, int y) {
  for (; y <= 180; ++y) {
    const int p = 16 * (y / 20) + x / 19 + 16;
    if (p >= 160) break;
    const int code = cells.codes[p];
    if (ground(code)) return {true, y, "ground"};
    if (code == lava) return {false, y, "lava at y " + std::to_string(y)};
  }
  return {false, y, "nothing: the hero falls off the screen"};
}

std::string screenName(int screen) { return "screen " + std::to_string(screen); }

TEST(ShippedMaps, HoldOnlyTheSixCellCodes) {
  for (int screen = 1; screen <= 10; ++screen) {
    const CellCodes cells = shippedMap(screen);
    for (int code : cells.codes) EXPECT_TRUE(code >= 0 && code <= 5) << screenName(screen) << ": code " << code;
  }
}

// The game relies on the maps to catch every fall: a hero in any empty cell
// must have ground or lava somewhere below it.
TEST(ShippedMaps, EveryEmptyCellHasGroundOrLavaBelowIt) {
  for (int screen = 1; screen <= 10; ++screen) {
    const CellCodes cells = shippedMap(screen);
    for (int column = 0; column < mapColumns; ++column) {
      bool caught = false;
      for (int row = mapRows - 1; row >= 0; --row) {
        if (solid(cells.at(row, column))) {
          caught = true;
        } else {
          EXPECT_TRUE(caught) << screenName(screen) << ": nothing below row " << row << ", column " << column;
        }
      }
    }
  }
}

// The death rises from the hero's place to y 50 inside a margin of one
// pixel: any hero that can find this lava is then from x 1 to 299 and at
// y 51 or more. Lava in column c is found from x = 19c to 19c + 18, lava in
// row r from y = 20 (r - 1) on.
TEST(ShippedMaps, LavaLiesWhereTheDeathStaysOnTheScreen) {
  for (int screen = 1; screen <= 10; ++screen) {
    const CellCodes cells = shippedMap(screen);
    for (int row = 0; row < mapRows; ++row)
      for (int column = 0; column < mapColumns; ++column)
        if (cells.at(row, column) == lava) {
          EXPECT_TRUE(column >= 1 && column <= 14 && row >= 4)
              << screenName(screen) << ": lava at row " << row << ", column " << column;
        }
  }
}

// A jump rises 70 pixels and is drawn all the way, so it stays on the screen
// only from y 70 down. With nothing solid in rows 0 to 4, a hero stands at
// y 80 or lower wherever it lands.
TEST(ShippedMaps, EveryFloorIsLowEnoughForAJumpToStayOnTheScreen) {
  for (int screen = 1; screen <= 10; ++screen) {
    const CellCodes cells = shippedMap(screen);
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < mapColumns; ++column)
        EXPECT_FALSE(solid(cells.at(row, column))) << screenName(screen) << ": row " << row << ", column " << column;
  }
}

TEST(ShippedMaps, TheRestartPositionFallsOntoGround) {
  for (int screen = 1; screen <= 10; ++screen) {
    const Landing landing = fall(shippedMap(screen), 10, 10);
    EXPECT_TRUE(landing.onGround) << screenName(screen) << ": from (10, 10) the hero finds " << landing.what;
  }
}

TEST(ShippedMaps, ANewGameFallsOntoGround) {
  const Landing landing = fall(shippedMap(1), 20, 0);
  EXPECT_TRUE(landing.onGround) << "from (20, 0) the hero finds " << landing.what;
}

// A hero enters at x 0 or x 300 at whatever height it left the last screen;
// falling from the top passes every such height.
TEST(ShippedMaps, EntriesAtEitherEdgeFallOntoGroundInTheOpen) {
  for (int screen = 1; screen <= 10; ++screen) {
    const CellCodes cells = shippedMap(screen);
    for (int x : {0, 300}) {
      const Landing landing = fall(cells, x, 0);
      EXPECT_TRUE(landing.onGround) << screenName(screen) << ", x " << x << ": the hero finds " << landing.what;
      EXPECT_FALSE(solid(cells.at(landing.y / 20, x / 20)))
          << screenName(screen) << ", x " << x << ": the hero would stand inside the ground";
    }
  }
}

// Screens change at the same height, so the edges of neighbours must meet:
// a walk to the right leaves from x 282 to 300 (columns 14 and 15 of the
// ground test), a walk to the left from x 0 to 9; leaving the first screen
// to the left shows it again, entered from the right.
TEST(ShippedMaps, NeighbouringScreensMeetAtTheSameHeight) {
  for (int screen = 1; screen <= 10; ++screen) {
    const CellCodes cells = shippedMap(screen);
    const int rightEdge = fall(cells, 300, 0).y;
    EXPECT_EQ(fall(cells, 282, 0).y, rightEdge) << screenName(screen) << ": columns 14 and 15";
    const int next = screen < 10 ? fall(shippedMap(screen + 1), 0, 0).y : rightEdge;
    EXPECT_EQ(next, rightEdge) << screenName(screen) << " to the next";
  }
  const CellCodes first = shippedMap(1);
  EXPECT_EQ(fall(first, 0, 0).y, fall(first, 300, 0).y) << "screen 1 to itself, from the left";
}

}  // namespace
}  // namespace ruxa
