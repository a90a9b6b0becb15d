/*
 * Converts maps between three forms that share the CellCodes grid of 10 rows by 16 columns.
 * parseMapSource reads a drawn source into the grid, mapFileText writes the grid as the game's
 * comma-separated file text, and readMapFile reads that text back into the same grid.
 */
#include "tools/data_making/map_source.h"

#include <charconv>
#include <stdexcept>

#include "tools/data_making/art_text.h"

namespace ruxa {

CellCodes parseMapSource(std::string_view text, const std::string& what) {
  const ArtText art = parseArtText(text, {"map"}, what);
  if (art.blocks.size() != 1 || !art.directives.empty())
    throw std::runtime_error(what + ": expected one \"map <name>\" block and nothing else");
  const ArtBlock& block = art.blocks.front();
  // Only the row count and the first row's length are checked here, so 11 rows, or a first row of
  // 15 characters, is refused.
  if (block.rows.size() != mapRows || block.rows.front().size() != mapColumns)
    throw std::runtime_error(what + ": a map is 10 rows of 16 cells");
  CellCodes cells;
  for (int r = 0; r < mapRows; ++r)
    for (int c = 0; c < mapColumns; ++c) {
      const char ch = block.rows[r][c];
      // Row r lies r + 1 lines below the block's header line, and that is the line the error
      // names.
      if (ch != '.' && (ch < '1' || ch > '5'))
        throw std::runtime_error(what + " line " + std::to_string(block.line + 1 + r) +
                                 ": a cell is \".\" or a code from 1 to 5");
      cells.at(r, c) = ch == '.' ? 0 : ch - '0';
    }
  return cells;
}

std::string mapFileText(const CellCodes& cells) {
  std::string out;
  for (int r = 0; r < mapRows; ++r) {
    for (int c = 0; c < mapColumns; ++c) {
      if (c > 0) out += ',';
      out += std::to_string(cells.at(r, c));
    }
    out += "\r\n";
  }
  return out;
}

CellCodes readMapFile(std::string_view text) {
  CellCodes cells;
  std::size_t count = 0, at = 0;
  while (count < cells.codes.size()) {
    // Any run of commas, blanks and line ends separates numbers, so "1,,2" gives 1 and 2, and text
    // after the 160th number is never read.
    at = text.find_first_not_of(", \r\n", at);
    if (at == std::string_view::npos) throw std::runtime_error("the map file holds fewer than 160 numbers");
    const std::size_t end = std::min(text.find_first_of(", \r\n", at), text.size());
    int value = 0;
    const auto [stop, problem] = std::from_chars(text.data() + at, text.data() + end, value);
    // The token must be one whole number, so "3a" is refused and quoted.
    if (problem != std::errc() || stop != text.data() + end)
      throw std::runtime_error("the map file holds \"" + std::string(text.substr(at, end - at)) + "\"");
    cells.codes[count++] = value;
    at = end;
  }
  return cells;
}

}  // namespace ruxa
