#include "services/platform/picture_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruxa {
namespace {

struct Output {
  int width, height;
  PictureLayout expected;
};

TEST(PictureLayout, ShowsTheScreenAtFourToThreeBetweenBlackBars) {
  const std::vector<Output> cases = {
      {320, 240, {0, 0, 320, 240, 320, 240}},           // scale 1: 200 rows become 240, drawn here
      {1280, 960, {0, 0, 1280, 960, 320, 960}},         // the default window at scale 4
      {1920, 1080, {240, 0, 1440, 1080, 1440, 1080}},   // bars left and right; 4.5 by 5.4: both drawn
      {1280, 1024, {0, 32, 1280, 960, 320, 960}},       // bars above and below
      {2560, 1920, {0, 0, 2560, 1920, 320, 1920}},      // a high-density window of 1280 x 960 points
      {1600, 1200, {0, 0, 1600, 1200, 320, 200}},       // 5 by 6: both whole, the screen as it is
      {100, 50, {17, 0, 66, 50, 66, 50}},               // smaller than the screen
  };
  for (const Output& o : cases) {
    const PictureLayout l = layoutPicture(o.width, o.height);
    const PictureLayout& e = o.expected;
    EXPECT_EQ((std::vector<int>{l.x, l.y, l.width, l.height, l.drawnWidth, l.drawnHeight}),
              (std::vector<int>{e.x, e.y, e.width, e.height, e.drawnWidth, e.drawnHeight}))
        << o.width << " x " << o.height;
  }
}

TEST(PictureLayout, TheDefaultWindowIsTheLargestWholeScaleThatFits) {
  EXPECT_EQ(largestWholeScale(1920, 1050), 4);  // 1280 x 960
  EXPECT_EQ(largestWholeScale(3840, 2160), 9);  // 2880 x 2160
  EXPECT_EQ(largestWholeScale(1280, 959), 3);
  EXPECT_EQ(largestWholeScale(300, 200), 1);
}

// --scale larger than the desktop: the window would open beyond the screen's
// edges, at a negative position; it gets the largest scale that fits.
TEST(FittedScale, KeepsARequestThatFitsAndShrinksOneThatDoesNot) {
  struct Case {
    int requested, desktopWidth, desktopHeight, scale;
  };
  for (const Case& c : {Case{0, 1280, 1024, 4}, Case{2, 1280, 1024, 2}, Case{4, 1280, 1024, 4},
                        Case{5, 1280, 1024, 4}, Case{16, 1280, 1024, 4}, Case{3, 1920, 1050, 3},
                        Case{16, 3840, 2160, 9}, Case{2, 300, 200, 1}})
    EXPECT_EQ(fittedScale(c.requested, c.desktopWidth, c.desktopHeight), c.scale)
        << c.requested << " on " << c.desktopWidth << " x " << c.desktopHeight;
}

}  // namespace
}  // namespace ruxa
