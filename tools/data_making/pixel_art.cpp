/*
 * Turns hand-drawn text into named masked pictures in two passes. The key directives first build a
 * table from characters to palette entries or to clear, and then each picture block is read
 * through that table. A character without a key, a key given twice, an unknown colour or a
 * repeated picture name is refused with its line.
 */
#include "tools/data_making/pixel_art.h"

#include <optional>
#include <stdexcept>

#include "tools/data_making/art_text.h"

namespace ruxa {

std::map<std::string, MaskedPicture> parsePixelArt(std::string_view text, const PaletteSource& palette,
                                                   const std::string& what) {
  const ArtText art = parseArtText(text, {"picture"}, what);
  std::map<char, std::optional<std::uint8_t>> keys;  // nullopt: clear
  for (const ArtDirective& d : art.directives) {
    const std::string where = what + " line " + std::to_string(d.line);
    if (d.words.size() != 3 || d.words[0] != "key" || d.words[1].size() != 1)
      throw std::runtime_error(where + ": expected \"key <character> <colour>\"");
    const char c = d.words[1][0];
    if (keys.count(c)) throw std::runtime_error(where + ": the key " + d.words[1] + " is given twice");
    try {
      keys[c] = d.words[2] == "clear" ? std::nullopt : std::optional(palette.index(d.words[2]));
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(where + ": " + e.what());
    }
  }

  std::map<std::string, MaskedPicture> pictures;
  for (const ArtBlock& block : art.blocks) {
    const std::string where = what + " line " + std::to_string(block.line);
    if (block.words.size() != 2) throw std::runtime_error(where + ": expected \"picture <name>\"");
    // Width comes from the first row.
    const int w = static_cast<int>(block.rows.front().size()), h = static_cast<int>(block.rows.size());
    // Every pixel starts as picture 0 with the mask covering. A clear key only raises the mask to
    // 255 and leaves the picture 0, as And-then-Or drawing needs.
    MaskedPicture out{Picture(w, h), Picture(w, h, maskCovers)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto key = keys.find(block.rows[y][x]);
        if (key == keys.end())
          throw std::runtime_error(what + " line " + std::to_string(block.line + 1 + y) + ": no key for \"" +
                                   std::string(1, block.rows[y][x]) + "\"");
        if (key->second) {
          out.picture.at(x, y) = *key->second;
        } else {
          out.mask.at(x, y) = maskShows;
        }
      }
    // emplace keeps the first picture of a name and returns false for a repeat.
    if (!pictures.emplace(block.words[1], std::move(out)).second)
      throw std::runtime_error(where + ": a second picture named " + block.words[1]);
  }
  return pictures;
}

}  // namespace ruxa
