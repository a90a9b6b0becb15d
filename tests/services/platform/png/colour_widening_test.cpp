// The display's 6-bit palette components shown as 8-bit colours: the
// screenshot, the window and the web page all widen them so, to the nearest
// of 0 to 255 (v x 255 / 63, rounded).
#include <gtest/gtest.h>

#include "services/platform/png/indexed_png.h"

namespace ruxa {
namespace {

struct Widening {
  std::uint8_t sixBits, eightBits;
};

constexpr Widening widenings[] = {
    {0, 0}, {1, 4}, {2, 8}, {10, 40}, {21, 85}, {31, 125}, {32, 130}, {33, 134}, {42, 170}, {47, 190}, {62, 251}, {63, 255},
};

TEST(ColourWidening, MiddleValuesGoToTheNearestEightBitValue) {
  for (const Widening& w : widenings) EXPECT_EQ(widen6(w.sixBits), w.eightBits) << int(w.sixBits);
}

TEST(ColourWidening, TheScreenshotShowsThePaletteWidened) {
  Frame frame;
  for (std::size_t i = 0; i < std::size(widenings); ++i) {
    const std::uint8_t v = widenings[i].sixBits;
    frame.palette[i] = {v, 32, 63};
  }
  const IndexedPicture picture = pictureOfFrame(frame);
  ASSERT_EQ(picture.palette.size(), 256u);
  for (std::size_t i = 0; i < std::size(widenings); ++i) {
    EXPECT_EQ(picture.palette[i][0], widenings[i].eightBits) << "entry " << i << ", red";
    EXPECT_EQ(picture.palette[i][1], 130) << "entry " << i << ", green";
    EXPECT_EQ(picture.palette[i][2], 255) << "entry " << i << ", blue";
  }
}

}  // namespace
}  // namespace ruxa
