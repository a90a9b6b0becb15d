/*
 * Checks how Screen::getImage copies a rectangle of the 320 x 200 screen into an ImageBuffer. The
 * buffer takes two header words, the width field and the height, and then one byte per pixel. The
 * tests cover corners given in any order, pixels read by linear offset so columns past an edge
 * wrap into the next row, a refused oversized capture that leaves its buffer untouched, and a
 * capture that putImage writes back unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/errors/run_time_error.h"
#include "services/screen/screen.h"
#include "test_pictures.h"

namespace ruxa {
namespace {

using testing::paintPattern;
using testing::patternAt;

// Copies the whole buffer, header and unused tail included, so a comparison also catches stray
// writes past the picture.
std::vector<std::uint8_t> bytesOf(const ImageBuffer& b) { return {b.bytes(), b.bytes() + b.sizeInBytes()}; }

TEST(GetImage, CornersMayBeGivenInEitherOrder) {
  Screen screen;
  paintPattern(screen);
  ImageBuffer expected(401);
  // A 21 x 21 block: word 0 is the width in bits, 21 * 8 = 168, and word 1 is the height.
  screen.getImage(100, 90, 120, 110, expected);
  EXPECT_EQ(expected.word(0), 168);
  EXPECT_EQ(expected.word(1), 21);
  for (int r = 0; r < 21; ++r)
    for (int c = 0; c < 21; ++c) ASSERT_EQ(expected.pixels()[r * 21 + c], patternAt(100 + c, 90 + r));
  // Pixels start at byte 4, after the two header words, so the 441 pixels fill bytes 4 to 444 and
  // byte 445 must keep the 0 it started with.
  EXPECT_EQ(expected.bytes()[4 + 441], 0) << "nothing written past the picture";

  const int corners[][4] = {{120, 110, 100, 90}, {120, 90, 100, 110}, {100, 110, 120, 90}};
  for (const auto& k : corners) {
    ImageBuffer buffer(401);
    // getImage returns the number of pixels captured, 21 * 21 = 441, whichever pair of opposite
    // corners comes first.
    EXPECT_EQ(screen.getImage(k[0], k[1], k[2], k[3], buffer), 441);
    EXPECT_EQ(bytesOf(buffer), bytesOf(expected)) << k[0] << "," << k[1] << " " << k[2] << "," << k[3];
  }
}

// Pixels are read by offset alone: a column past an edge belongs to the
// neighbouring row, and memory beyond the screen reads as 0.
struct OffsetCase {
  std::string name;
  int x1, y1, x2, y2;
  int column, row;        // a pixel of the capture...
  std::uint8_t expected;  // ...and what it holds
};

// The offset is y * 320 + x. (320, 100) gives 32320 = 101 * 320 + 0, hence patternAt(0, 101). (-1,
// 50) gives 15999 = 49 * 320 + 319. Row -1 falls before the screen and (320, 199) gives 64000,
// just past its end, so both read 0.
TEST(GetImage, ReadsByOffsetAcrossTheEdges) {
  const OffsetCase cases[] = {
      {"right of the right edge: next row's first pixel", 300, 100, 320, 120, 20, 0, patternAt(0, 101)},
      {"same, last row of the capture", 300, 100, 320, 120, 20, 20, patternAt(0, 121)},
      {"inside, for comparison", 300, 100, 320, 120, 19, 20, patternAt(319, 120)},
      {"left of the left edge: previous row's last pixel", -1, 50, 3, 52, 0, 0, patternAt(319, 49)},
      {"above the screen", 0, -1, 3, 0, 2, 0, 0},
      {"below the screen", 316, 199, 320, 199, 4, 0, 0},
      {"last pixel of the screen", 316, 199, 320, 199, 3, 0, patternAt(319, 199)},
  };
  Screen screen;
  paintPattern(screen);
  for (const OffsetCase& k : cases) {
    SCOPED_TRACE(k.name);
    ImageBuffer buffer(401);
    // Filling with 0xEE first keeps an unwritten pixel from passing as an expected 0.
    std::fill(buffer.bytes(), buffer.bytes() + buffer.sizeInBytes(), 0xEE);
    screen.getImage(k.x1, k.y1, k.x2, k.y2, buffer);
    const int w = buffer.width();
    EXPECT_EQ(buffer.pixels()[k.row * w + k.column], k.expected);
  }
}

struct SizeCase {
  std::string name;
  int w, h, words;
  bool fits;
};

// A buffer of n words holds 2n bytes, 4 of them header. 22 * 22 + 4 = 488 fits in 802, but 27 * 30
// + 4 = 814 does not. 1 * 2 + 4 = 6 exactly fills 3 words, while 3 + 4 = 7 is one byte over. 320 *
// 200 + 4 = 64004 bytes is 32002 words.
TEST(GetImage, RefusesACaptureLargerThanItsBuffer) {
  const SizeCase cases[] = {
      {"22 x 22 (488 bytes) in 401 words", 22, 22, 401, true},
      {"27 x 30 (814 bytes) in 401 words", 27, 30, 401, false},
      {"exactly full: 2 pixels in 3 words", 1, 2, 3, true},
      {"one byte over: 3 pixels in 3 words", 3, 1, 3, false},
      {"a header alone holds no pixel", 1, 1, 2, false},
      {"whole screen in 32002 words", 320, 200, 32002, true},
  };
  Screen screen;
  paintPattern(screen);
  for (const SizeCase& k : cases) {
    SCOPED_TRACE(k.name);
    ImageBuffer buffer(k.words);
    std::fill(buffer.bytes(), buffer.bytes() + buffer.sizeInBytes(), 0xEE);
    const std::vector<std::uint8_t> before = bytesOf(buffer);
    if (k.fits) {
      EXPECT_EQ(screen.getImage(0, 0, k.w - 1, k.h - 1, buffer), k.w * k.h);
      EXPECT_EQ(buffer.width(), k.w);
      EXPECT_EQ(buffer.height(), k.h);
    } else {
      try {
        screen.getImage(0, 0, k.w - 1, k.h - 1, buffer);
        ADD_FAILURE() << "captured";
      } catch (const RunTimeError& e) {
        // An oversized capture must fail with run-time error 5, not be cut short.
        EXPECT_EQ(e.number, 5);
      }
      // The refusal comes before any write, so the 0xEE fill and the header stay as they were.
      EXPECT_EQ(bytesOf(buffer), before);
    }
  }
}

// After clear, putImage with Copy must rebuild exactly the captured 20 x 20 block (37 to 56, 81 to
// 100), and every other pixel stays 0.
TEST(GetImage, ACapturePutBackRestoresTheBlock) {
  Screen screen;
  paintPattern(screen);
  const auto before = screen.frame().pixels;
  ImageBuffer underHero(401);
  screen.getImage(37, 81, 56, 100, underHero);
  screen.clear();
  screen.putImage(37, 81, underHero, PutAction::Copy);
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) {
      const bool inside = x >= 37 && x <= 56 && y >= 81 && y <= 100;
      ASSERT_EQ(screen.pixel(x, y), inside ? before[y * screenWidth + x] : 0) << x << "," << y;
    }
}

}  // namespace
}  // namespace ruxa
