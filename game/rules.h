#pragma once
#include <cstdint>

// The rules of the game as named facts: the grid, the cell codes and what
// each does, lives, where the hero starts. Play follows them and the tools
// (checker, solver, editor, renderer) ask them, so a change here changes all.
namespace ruxa::rules {

// The screen's grid: 16 columns and 10 rows of 20 x 20 cells, which a map
// file lists row by row from the top-left.
constexpr int cellSize = 20;
constexpr int gridColumns = 16;
constexpr int gridRows = 10;
constexpr int mapCells = gridColumns * gridRows;  // the numbers a map must hold
constexpr int screenCount = 10;                   // screen 11 is the game won

// The cell codes. 5 is an empty cell drawn as nothing, like 0.
namespace cells {
constexpr int empty = 0;
constexpr int ground1 = 1, ground2 = 2, ground3 = 3;
constexpr int lava = 4;
constexpr int hidden = 5;
constexpr int count = 6;  // codes 0 to 5; any other draws nothing and blocks
}  // namespace cells

constexpr bool knownCode(int code) { return code >= 0 && code < cells::count; }
// Free for the side test of a walk and the head test of a jump.
constexpr bool isFree(int code) { return code == cells::empty || code == cells::hidden; }
// Blocks a jump's head (other unknown codes leave the head flag as it was).
constexpr bool blocksHead(int code) { return code >= cells::ground1 && code <= cells::lava; }
// Drawn with a tile when the screen is built.
constexpr bool hasTile(int code) { return code >= cells::ground1 && code <= cells::lava; }

// What the ground test finds under the hero in a cell of this code.
enum class Underfoot {
  Nothing,  // the hero falls
  Ground,   // the hero stands
  Lava,     // the hero dies
  Unknown,  // an unknown code: the ground flag stays as it was
};
constexpr Underfoot underfoot(int code) {
  switch (code) {
    case cells::empty:
    case cells::hidden: return Underfoot::Nothing;
    case cells::ground1:
    case cells::ground2:
    case cells::ground3: return Underfoot::Ground;
    case cells::lava: return Underfoot::Lava;
    default: return Underfoot::Unknown;
  }
}

// Division rounded toward minus infinity, as the cell tests need: -1 / 20 is -1.
constexpr int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The map positions (counted from 1) that the hero's cell tests look up, for
// the hero's top-left pixel at (x, y). The divisors 19 and 18 are the game's
// own: the hero stands a little past a ledge's edge, and a walk to the left
// tests a column under the hero. The levels rely on both.
constexpr int groundCell(int x, int y) { return 16 * floorDiv(y, 20) + floorDiv(x, 19) + 16 + 1; }
constexpr int rightCell(int x, int y) { return 16 * floorDiv(y, 20) + floorDiv(x, 20) + 1 + 1; }
constexpr int leftCell(int x, int y) { return 16 * floorDiv(y, 20) + floorDiv(x, 18) - 1 + 1; }
// The cell holding the hero's top-left pixel: the head test looks there.
constexpr int headCell(int x, int y) { return 16 * floorDiv(y, 20) + floorDiv(x, 20) + 1; }
// The map position of the cell at (cellX, cellY) when the screen is built.
constexpr int screenBuildCell(int cellX, int cellY) { return cellY * 16 / 20 + cellX / 20 + 1; }

// Lives and places.
constexpr std::int16_t startingLives = 5;
struct Place {
  std::int16_t x, y;
};
constexpr Place newGameStart{20, 0};      // screen 1 of a new game
constexpr Place restartAfterDeath{10, 10};  // the same screen, after lava
constexpr std::int16_t enteredFromLeftX = 0;    // the right edge crossed: the next screen's left
constexpr std::int16_t enteredFromRightX = 300;  // the left edge crossed: the screen before's right
constexpr std::int16_t rightEdgeX = 290;         // a walk past it crosses to the next screen

}  // namespace ruxa::rules
