#pragma once
#include <array>
#include <string>
#include <string_view>

namespace ruxa {

constexpr int mapColumns = 16;
constexpr int mapRows = 10;

// One screen's cells, row by row from the top-left, as the map file lists them.
struct CellCodes {
  std::array<int, mapColumns * mapRows> codes{};

  int at(int row, int column) const { return codes[row * mapColumns + column]; }
  int& at(int row, int column) { return codes[row * mapColumns + column]; }
};

// A map as drawn in its source: a "map <name>" block of 10 rows of 16
// characters, "." for an empty cell (code 0) and the digits 1 to 5 for the
// other codes. Throws std::runtime_error naming the line at fault.
CellCodes parseMapSource(std::string_view text, const std::string& what);

// The map file the game reads: one row of cells per line, the codes
// separated by commas, lines ended by CR LF.
std::string mapFileText(const CellCodes& cells);

// Reads a map file's first 160 numbers (separated by commas, blanks or line
// ends). Throws std::runtime_error when it holds fewer or something else.
CellCodes readMapFile(std::string_view text);

}  // namespace ruxa
