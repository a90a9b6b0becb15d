/*
 * Builds every file of the game's data folder in memory, keyed by its path under the game folder.
 * TreeMaker reads the palette once and shares it with every picture, map and text maker, and
 * make() fills tree_ one group at a time. Pictures are read from text sheets, checked for their
 * size and their game buffer, and then encoded as image files. A picture with a mask becomes two
 * files under the same name. Any bad source throws before make() returns, so no partial tree is
 * handed back.
 */
#include "tools/data_making/data_tree.h"

#include <stdexcept>

#include "tools/data_making/background.h"
#include "tools/data_making/closing_text.h"
#include "tools/data_making/image_file.h"
#include "tools/data_making/map_source.h"
#include "tools/data_making/palette_source.h"
#include "tools/data_making/pixel_art.h"
#include "tools/data_making/source_file.h"
#include "tools/data_making/title_and_menu.h"

namespace ruxa {

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The game loads each file into a buffer of the 16-bit words 0 to N.
void checkFits(const std::string& name, const Picture& picture, int highestWord) {
  // Four bytes for the width and height words plus one byte per pixel, against two bytes per
  // buffer word: a 20 x 20 picture needs 404 bytes, and words 0 to 400 hold 802.
  const long bytes = 4L + static_cast<long>(picture.width) * picture.height;
  if (bytes > 2L * (highestWord + 1))
    throw std::runtime_error(name + ": a picture of " + std::to_string(picture.width) + " x " +
                             std::to_string(picture.height) + " does not fit its buffer");
}

void checkSize(const std::string& name, const Picture& picture, int w, int h) {
  if (picture.width != w || picture.height != h)
    throw std::runtime_error(name + " must be " + std::to_string(w) + " x " + std::to_string(h));
}

class TreeMaker {
 public:
  // palette_ is built from assets_, so assets_ must stay declared before palette_ below, because
  // members are initialised in declaration order.
  explicit TreeMaker(std::filesystem::path assets)
      : assets_(std::move(assets)),
        palette_(PaletteSource::parse(sourceText(assets_ / "palette.txt"))) {}

  DataTree make() {
    // The palette is written from the colours already parsed, not copied from its source text.
    tree_["ruxa/ruxa.pal"] = bytesOf(jascPalText(palette_.colours()));
    addHero();
    addBackground();
    addTiles();
    addLifeIcon();
    addMasked("titre.bsv", titlePicture(assets_, palette_), 3072);
    addMasked("menu.bsv", menuPicture(assets_, palette_), 8343);
    addMaps();
    tree_["ruxa/ruxa.tim"] = bytesOf(closingTextBytes(sourceText(assets_ / "closing_text.txt"), "closing_text.txt"));
    // An empty entry makes the save folder exist, because a folder with no files would not be
    // written.
    tree_["ruxa/save/.keep"] = {};
    return tree_;
  }

 private:
  std::map<std::string, MaskedPicture> pictures(const std::string& source) {
    const std::filesystem::path path = assets_ / "pictures" / source;
    return parsePixelArt(sourceText(path), palette_, path.string());
  }

  // Returns a reference into `sheet`, so the sheet must outlive every use of the result.
  static const MaskedPicture& named(const std::map<std::string, MaskedPicture>& sheet, const std::string& name,
                                    const std::string& source) {
    const auto found = sheet.find(name);
    if (found == sheet.end()) throw std::runtime_error(source + " has no picture named " + name);
    return found->second;
  }

  // Buffer fit is checked here; imageFileBytes adds its own check against the 16-bit length of the
  // format.
  void addPicture(const std::string& path, const Picture& picture, int highestWord) {
    checkFits(path, picture, highestWord);
    tree_[path] = imageFileBytes(picture);
  }

  // The picture goes to the pictures' folder, its mask under the same name
  // with an "m" before it to the masks' folder.
  void addMasked(const std::string& name, const MaskedPicture& masked, int highestWord) {
    addPicture("ruxa/bsv/" + name, masked.picture, highestWord);
    addPicture("ruxa/mask/m" + name, masked.mask, highestWord);
  }

  void addHero() {
    const auto hero = pictures("hero.txt");
    const MaskedPicture& standing = named(hero, "standing", "hero.txt");
    const MaskedPicture& walking = named(hero, "walking", "hero.txt");
    const MaskedPicture& death = named(hero, "death", "hero.txt");
    // All three pictures are size-checked before any file is added.
    for (const MaskedPicture* p : {&standing, &walking, &death}) checkSize("a hero picture", p->picture, 20, 20);
    // "d" for droite (right), "g" for gauche (left), "t" for the death.
    addMasked("ruxad1.bsv", standing, 400);
    addMasked("ruxad2.bsv", walking, 400);
    // The left-facing pictures are mirrors of the right-facing ones, with their masks mirrored
    // too.
    addMasked("ruxag1.bsv", mirrored(standing), 400);
    addMasked("ruxag2.bsv", mirrored(walking), 400);
    addMasked("ruxat1.bsv", death, 400);
  }

  void addBackground() {
    const Picture landscape = volcanoLandscape(palette_);
    // The 320-pixel-wide landscape is split into two halves of 160 x 200. Each half needs 32004
    // bytes, and words 0 to 32000 hold 64002.
    addPicture("ruxa/fond/volc1.bsv", columns(landscape, 0, 160), 32000);
    addPicture("ruxa/fond/volc2.bsv", columns(landscape, 160, 160), 32000);
  }

  void addTiles() {
    const auto tiles = pictures("tiles.txt");
    for (const char* name : {"sol1", "sol2", "sol3", "lave"}) {
      const MaskedPicture& tile = named(tiles, name, "tiles.txt");
      checkSize(name, tile.picture, 20, 20);
      // A tile must be fully opaque, because only its picture is stored and no mask file is
      // written for it.
      for (std::uint8_t m : tile.mask.pixels)
        if (m != maskCovers) throw std::runtime_error(std::string(name) + ": a tile has no clear pixels");
      addPicture("ruxa/bsv/" + std::string(name) + ".bsv", tile.picture, 400);
    }
  }

  void addLifeIcon() {
    const auto life = pictures("life.txt");
    const MaskedPicture& icon = named(life, "vie", "life.txt");
    // The life count is printed from x 24 on, beside the icon.
    if (icon.picture.width > 24 || icon.picture.height > 25)
      throw std::runtime_error("vie: the life icon must stay left of x 24");
    addMasked("vie.bsv", icon, 400);
  }

  void addMaps() {
    // Maps map1-1 to map10-1, each read from maps/<name>.txt.
    for (int screen = 1; screen <= 10; ++screen) {
      const std::string name = "map" + std::to_string(screen) + "-1";
      const std::filesystem::path source = assets_ / "maps" / (name + ".txt");
      tree_["ruxa/map/" + name + ".map"] = bytesOf(mapFileText(parseMapSource(sourceText(source), source.string())));
    }
  }

  std::filesystem::path assets_;
  PaletteSource palette_;
  DataTree tree_;
};

}  // namespace

// Each call builds a new TreeMaker, so nothing carries over from one call to the next.
DataTree makeDataTree(const std::filesystem::path& assets) { return TreeMaker(assets).make(); }

}  // namespace ruxa
