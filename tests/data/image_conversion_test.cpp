// Pictures between the image file format and indexed PNG.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "services/platform/png/indexed_png.h"
#include "tools/data_making/image_file.h"
#include "tools/data_making/png_conversion.h"

namespace ruxa {
namespace {

// A 3 by 2 figure whose mask shows the background everywhere except at two pixels, one of which
// holds index 0.
MaskedPicture smallFigure() {
  MaskedPicture figure{Picture(3, 2), Picture(3, 2, maskShows)};
  figure.picture.at(1, 0) = 255;  // the highest index in use: the transparent one must be another
  figure.mask.at(1, 0) = maskCovers;
  figure.mask.at(2, 1) = maskCovers;  // covered, and black: index 0 inside the figure
  return figure;
}

TEST(ImageConversion, AnImageFileHoldsThePictureAfterItsHeader) {
  Picture picture(20, 20, 7);
  const std::vector<std::uint8_t> bytes = imageFileBytes(picture);
  // The length at bytes 5 and 6 is 404: the four bytes of width and height plus 400 pixel bytes.
  // With the seven bytes before it, the file is 411.
  ASSERT_EQ(bytes.size(), 411u);
  EXPECT_EQ(bytes[0], 0xFD);
  EXPECT_EQ(bytes[5] | (bytes[6] << 8), 404);
  EXPECT_EQ(bytes[7] | (bytes[8] << 8), 160) << "the width field counts bits";
  EXPECT_EQ(bytes[9] | (bytes[10] << 8), 20);
  EXPECT_EQ(pictureOfImageFile(bytes, nullptr), picture);

  // Dropping the last byte leaves the block shorter than its length field says, so reading gives
  // an error message instead of a picture.
  std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
  std::string error;
  EXPECT_FALSE(pictureOfImageFile(cut, &error));
  EXPECT_EQ(error, "the file ends inside its block");
  // A 256 by 256 picture alone is 65,536 pixel bytes, more than the two-byte length field can
  // hold.
  EXPECT_THROW(imageFileBytes(Picture(256, 256)), std::invalid_argument) << "a block longer than 65,535 bytes";
}

TEST(ImageConversion, APictureAndItsMaskComeBackFromAPngFile) {
  const MaskedPicture figure = smallFigure();
  Colours colours{};
  colours[255] = {1, 2, 3};
  const IndexedPicture png = pngOfPicture(figure.picture, colours, figure.mask);
  ASSERT_EQ(png.palette.size(), 256u);
  EXPECT_EQ(png.palette[255], (std::array<std::uint8_t, 3>{1, 2, 3}));

  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("ruxa_conversion_" + std::to_string(::getpid()) + ".png");
  // An empty string means the write succeeded.
  ASSERT_EQ(writeIndexedPng(path, png), "");
  std::string error;
  const auto read = readIndexedPng(path, &error);
  std::filesystem::remove(path);
  ASSERT_TRUE(read) << error;
  // Both the pixels and the mask must come through the trip through the PNG file unchanged.
  const MaskedPicture back = pictureOfPng(*read);
  EXPECT_EQ(back.picture, figure.picture);
  EXPECT_EQ(back.mask, figure.mask);
}

TEST(ImageConversion, APictureThatWouldMixWithTheBackgroundIsRefused) {
  MaskedPicture figure = smallFigure();
  figure.picture.at(0, 0) = 9;  // where the mask lets the background show
  // A non-zero pixel where the mask shows the background would be drawn over it, so the conversion
  // throws.
  EXPECT_THROW(pngOfPicture(figure.picture, Colours{}, figure.mask), std::runtime_error);
}

}  // namespace
}  // namespace ruxa
