/*
 * Builds the title and menu pictures from lettering sources under the assets folder. The title is
 * one drawn shape doubled in size and styled, and the menu is a column of labels set in a font and
 * laid into fixed-height rows.
 */
#include "tools/data_making/title_and_menu.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tools/data_making/lettering.h"
#include "tools/data_making/source_file.h"

namespace ruxa {

namespace {

const LetteringStyle titleStyle{"gold", 0, 15, "gold.0", "ink", "black"};
const LetteringStyle menuStyle{"gold", 0, 9, "white", "ink", "black"};

}  // namespace

MaskedPicture titlePicture(const std::filesystem::path& assets, const PaletteSource& palette) {
  const std::filesystem::path source = assets / "lettering" / "title.txt";
  return styled(scaled(parseShape(sourceText(source), source.string()), 2), palette, titleStyle);
}

MaskedPicture menuPicture(const std::filesystem::path& assets, const PaletteSource& palette) {
  const std::filesystem::path fontSource = assets / "lettering" / "font.txt";
  const std::filesystem::path labelSource = assets / "lettering" / "menu.txt";
  const Font font = parseFont(sourceText(fontSource), fontSource.string());

  std::vector<MaskedPicture> labels;
  std::istringstream in(sourceText(labelSource));
  for (std::string line; std::getline(in, line);) {
    // Lines may end in CR LF, and the CR is dropped before the empty and comment tests.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    labels.push_back(styled(shapeOfText(font, line), palette, menuStyle));
  }
  if (labels.size() != menuEntries) throw std::runtime_error(labelSource.string() + ": expected five labels");

  int width = 0;
  for (const MaskedPicture& label : labels) width = std::max(width, label.picture.width);
  // The menu starts fully transparent, mask 255 and picture 0, so only the labels' covered pixels
  // appear.
  MaskedPicture menu{Picture(width, menuEntries * menuRowHeight), Picture(width, menuEntries * menuRowHeight, maskShows)};
  for (int i = 0; i < menuEntries; ++i) {
    const int height = labels[i].picture.height;
    if (height > menuRowHeight) throw std::runtime_error(fontSource.string() + ": the letters are too tall for a row");
    // Labels are centred with the odd pixel above: a 13-pixel label starts 4 down and leaves 3
    // below.
    placeOver(menu, labels[i], 0, i * menuRowHeight + (menuRowHeight - height + 1) / 2);
  }
  return menu;
}

}  // namespace ruxa
