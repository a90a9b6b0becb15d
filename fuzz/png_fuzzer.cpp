// The PNG converter both ways: a PNG file to a picture and its mask in image
// files; an image file (and itself as its mask) to a PNG file.
#include <stdexcept>

#include "fuzz_game.h"
#include "tools/data_making/image_file.h"
#include "tools/data_making/png_conversion.h"

namespace ruxa::fuzz {
namespace {

void toImage(Bytes bytes) {
  std::string error;
  const auto png = readIndexedPngBytes(bytes, &error);
  if (!png) return;
  const MaskedPicture masked = pictureOfPng(*png);
  try {
    imageFileBytes(masked.picture);
    imageFileBytes(masked.mask);
  } catch (const std::invalid_argument&) {
    // Larger than an image file holds: the converter says so.
  }
}

void toPng(Bytes bytes) {
  std::string error;
  const auto picture = pictureOfImageFile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &error);
  if (!picture) return;
  Colours colours;
  for (int i = 0; i < 256; ++i) colours[i] = {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2)};
  try {
    const IndexedPicture png = pngOfPicture(*picture, colours, picture);
    writeIndexedPng(gameFolder() / "fuzz.png", png);
  } catch (const std::runtime_error&) {
    // A mask that is not 0 and 255 only: the converter says so.
  }
}

}  // namespace
}  // namespace ruxa::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ruxa::fuzz::Bytes bytes(data, size);
  if (size >= 8 && data[0] == 0x89 && data[1] == 'P') {
    ruxa::fuzz::toImage(bytes);
  } else {
    ruxa::fuzz::toPng(bytes);
  }
  return 0;
}
