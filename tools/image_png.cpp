// Converts between the game's image files and indexed PNG pictures, for
// people who draw their own pictures in a paint program.
//
//   ruxa-image-png to-png <picture.bsv> <palette.pal> <out.png> [mask.bsv]
//     The PNG gets the game's palette. With a mask, the pixels where the
//     background shows (mask 255) become transparent. The files are read by
//     the game's own loaders, with its care and its messages: game names
//     (8 + 3), regular files, no links, no larger than the game takes.
//   ruxa-image-png to-image <in.png> <out.bsv> [out-mask.bsv]
//     Palette indices are taken as they are, so draw with the game's palette
//     (convert any of its pictures to get it). Transparent pixels become 0 in
//     the picture and 255 in the mask; every other pixel 0 in the mask.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/data_making/image_file.h"
#include "tools/data_making/png_conversion.h"
#include "tools/pack_game/pack_game.h"

namespace {


void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void toPng(const std::string& picturePath, const std::string& palettePath, const std::string& outPath,
           const std::string& maskPath) {
  const ruxa::Colours colours = ruxa::loadPaletteFile(palettePath);
  const std::optional<ruxa::Picture> mask =
      maskPath.empty() ? std::nullopt : std::optional(ruxa::loadPictureFile(maskPath));
  const std::string error =
      ruxa::writeIndexedPng(outPath, ruxa::pngOfPicture(ruxa::loadPictureFile(picturePath), colours, mask));
  if (!error.empty()) throw std::runtime_error(error);
}

void toImage(const std::string& pngPath, const std::string& outPath, const std::string& maskPath) {
  std::string error;
  const auto png = ruxa::readIndexedPng(pngPath, &error);
  if (!png) throw std::runtime_error(error);
  const ruxa::MaskedPicture masked = ruxa::pictureOfPng(*png);
  const bool anyClear = std::count(masked.mask.pixels.begin(), masked.mask.pixels.end(), ruxa::maskShows) > 0;
  if (anyClear && maskPath.empty())
    throw std::runtime_error(pngPath + " has transparent pixels: name a file for the mask as well");
  writeBytes(outPath, ruxa::imageFileBytes(masked.picture));
  if (!maskPath.empty()) writeBytes(maskPath, ruxa::imageFileBytes(masked.mask));
}

int usage() {
  std::fprintf(stderr,
               "usage: ruxa-image-png to-png <picture.bsv> <palette.pal> <out.png> [mask.bsv]\n"
               "       ruxa-image-png to-image <in.png> <out.bsv> [out-mask.bsv]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string command = argv[1];
  try {
    if (command == "to-png" && (argc == 5 || argc == 6)) {
      toPng(argv[2], argv[3], argv[4], argc == 6 ? argv[5] : "");
    } else if (command == "to-image" && (argc == 4 || argc == 5)) {
      toImage(argv[2], argv[3], argc == 5 ? argv[4] : "");
    } else {
      return usage();
    }
    return 0;
  } catch (const ruxa::RunTimeError& e) {
    std::fprintf(stderr, "ruxa-image-png : %s\n", ruxa::failureMessage(e).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ruxa-image-png: %s\n", e.what());
  }
  return 1;
}
