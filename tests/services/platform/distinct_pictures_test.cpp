#include "services/platform/distinct_pictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruxa {
namespace {

// The title menu erases its cursor and draws it again around each poll of
// the keyboard: a new revision, the same picture.
TEST(DistinctPictures, AFrameDrawnBackToThePictureOnScreenIsNotANewOne) {
  Frame menu;
  menu.pixels[100] = 7;
  Frame erased = menu;
  erased.pixels[100] = 0;
  Frame dimmed = menu;
  dimmed.palette[7] = Rgb6{10, 10, 10};

  struct Step {
    const Frame* frame;
    std::uint64_t revision;
    bool hand;                // handed to the display after being numbered
    std::uint64_t picture;    // the number expected
  };
  const std::vector<Step> steps = {
      {&menu, 1, true, 1},
      {&menu, 1, false, 1},     // the same revision: not compared again
      {&dimmed, 2, false, 2},   // a palette change alone is a new picture
      {&erased, 3, false, 3},   // the cursor erased: a new picture, not handed (it did not settle)
      {&menu, 4, false, 1},     // drawn back: the picture on screen
      {&erased, 5, true, 4},    // a new picture, handed this time
      {&menu, 6, false, 5},     // now the menu differs from the picture on screen
  };
  DistinctPictures pictures;
  for (const Step& step : steps) {
    Frame frame = *step.frame;
    frame.revision = step.revision;
    EXPECT_EQ(pictures.pictureOf(frame), step.picture) << "revision " << step.revision;
    if (step.hand) pictures.handed(frame);
  }
}

}  // namespace
}  // namespace ruxa
