// The 22 image files of the shipped data tree against what the game does
// with them: the buffer each is loaded into and the place it is drawn at.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shipped_data.h"

namespace ruxa {
namespace {

using testing::ShippedImage;
using testing::shippedImage;

struct ShippedPicture {
  const char* path;
  const char* mask;    // nullptr: drawn with Copy, no mask
  int highestWord;     // the buffer holds the 16-bit words 0 to this
  int width, height;   // 0: any size that fits the place
  int x, y;            // where it is drawn (the hero and tiles: anywhere on the grid)
  int right, bottom;   // the picture must end left of / above these
};

// Hero frames and tiles are drawn at many places, always as 20 x 20 squares.
// The life count is printed from x 24; the menu starts at y 90.
const ShippedPicture shippedPictures[] = {
    {"ruxa/bsv/ruxad1.bsv", "ruxa/mask/mruxad1.bsv", 400, 20, 20, 0, 0, 320, 200},
    {"ruxa/bsv/ruxad2.bsv", "ruxa/mask/mruxad2.bsv", 400, 20, 20, 0, 0, 320, 200},
    {"ruxa/bsv/ruxag1.bsv", "ruxa/mask/mruxag1.bsv", 400, 20, 20, 0, 0, 320, 200},
    {"ruxa/bsv/ruxag2.bsv", "ruxa/mask/mruxag2.bsv", 400, 20, 20, 0, 0, 320, 200},
    {"ruxa/bsv/ruxat1.bsv", "ruxa/mask/mruxat1.bsv", 400, 20, 20, 0, 0, 320, 200},
    {"ruxa/fond/volc1.bsv", nullptr, 32000, 160, 200, 0, 0, 320, 200},
    {"ruxa/fond/volc2.bsv", nullptr, 32000, 160, 200, 160, 0, 320, 200},
    {"ruxa/bsv/sol1.bsv", nullptr, 400, 20, 20, 0, 0, 320, 200},
    {"ruxa/bsv/sol2.bsv", nullptr, 400, 20, 20, 0, 0, 320, 200},
    {"ruxa/bsv/sol3.bsv", nullptr, 400, 20, 20, 0, 0, 320, 200},
    {"ruxa/bsv/lave.bsv", nullptr, 400, 20, 20, 0, 0, 320, 200},
    {"ruxa/bsv/vie.bsv", "ruxa/mask/mvie.bsv", 400, 0, 0, 0, 0, 24, 200},
    {"ruxa/bsv/titre.bsv", "ruxa/mask/mtitre.bsv", 3072, 0, 0, 110, 0, 320, 90},
    {"ruxa/bsv/menu.bsv", "ruxa/mask/mmenu.bsv", 8343, 0, 0, 130, 90, 320, 200},
};

const char* const heroFrames[] = {"ruxa/mask/mruxad1.bsv", "ruxa/mask/mruxad2.bsv", "ruxa/mask/mruxag1.bsv",
                                  "ruxa/mask/mruxag2.bsv", "ruxa/mask/mruxat1.bsv"};

ShippedImage imageOrFail(const std::string& path) {
  std::string problem;
  const auto image = shippedImage(path, &problem);
  EXPECT_TRUE(image) << path << ": " << problem;
  return image.value_or(ShippedImage{});
}

TEST(ShippedPictures, EachFitsItsBufferAndItsPlace) {
  int files = 0;
  for (const ShippedPicture& p : shippedPictures) {
    for (const char* path : {p.path, p.mask}) {
      if (!path) continue;
      ++files;
      SCOPED_TRACE(path);
      const ShippedImage image = imageOrFail(path);
      if (image.pixels.empty()) continue;
      EXPECT_LE(image.blockLength, 2u * (p.highestWord + 1)) << "the game's loader would refuse the block";
      if (p.width) {
        EXPECT_EQ(image.width, p.width);
        EXPECT_EQ(image.height, p.height);
      }
      EXPECT_LE(p.x + image.width, p.right);
      EXPECT_LE(p.y + image.height, p.bottom);
    }
  }
  EXPECT_EQ(files, 22);
}

TEST(ShippedPictures, TitleAndMenuStayWithinTheirPixelCounts) {
  for (const auto& [path, most] : {std::pair{"ruxa/bsv/titre.bsv", 6140}, std::pair{"ruxa/bsv/menu.bsv", 16684}}) {
    const ShippedImage image = imageOrFail(path);
    EXPECT_LE(image.width * image.height, most) << path;
  }
}

// And with the mask, then Or with the picture: the mask must be 255 (the
// background shows) or 0 (the picture covers), and the picture 0 wherever
// the background shows, or its bits would mix with the background's.
TEST(ShippedPictures, MasksAndPicturesDrawCleanlyOverAnyBackground) {
  for (const ShippedPicture& p : shippedPictures) {
    if (!p.mask) continue;
    SCOPED_TRACE(p.path);
    const ShippedImage picture = imageOrFail(p.path), mask = imageOrFail(p.mask);
    ASSERT_EQ(mask.width, picture.width);
    ASSERT_EQ(mask.height, picture.height);
    int covered = 0;
    for (std::size_t i = 0; i < mask.pixels.size(); ++i) {
      ASSERT_TRUE(mask.pixels[i] == 0 || mask.pixels[i] == 255) << "mask pixel " << i;
      if (mask.pixels[i] == 255) {
        ASSERT_EQ(picture.pixels[i], 0) << "picture pixel " << i << " shows through";
      }
      covered += mask.pixels[i] == 0;
    }
    EXPECT_GT(covered, 0) << "the mask covers nothing";
  }
}

TEST(ShippedPictures, TheHeroStandsOnTheBottomRowOfEachFrame) {
  for (const char* path : heroFrames) {
    const ShippedImage mask = imageOrFail(path);
    bool feet = false;
    for (int x = 0; x < mask.width && mask.height == 20; ++x) feet |= mask.at(x, 19) == 0;
    EXPECT_TRUE(feet) << path;
  }
}

// The cursor moves by 20 pixels from y 90; each label must stand in its own
// row beside it.
TEST(ShippedPictures, TheMenuHasOneLabelInEachOfItsFiveRows) {
  const ShippedImage mask = imageOrFail("ruxa/mask/mmenu.bsv");
  int inked[6] = {};
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      if (mask.at(x, y) != 0) continue;
      ++inked[std::min(y / 20, 5)];
      EXPECT_TRUE(y % 20 != 0 && y % 20 != 19) << "a label touches the edge of its row at y " << y;
    }
  for (int row = 0; row < 5; ++row) EXPECT_GT(inked[row], 0) << "entry " << row + 1;
  EXPECT_EQ(inked[5], 0) << "nothing below the fifth entry";
}

}  // namespace
}  // namespace ruxa
