/*
 * Checks Screen::putImage, which combines each pixel of a picture with the screen under it
 * according to a PutAction. Pixels are placed row by row from the given top-left corner, and the
 * call returns how many were placed. A picture that does not lie wholly on the screen, or whose
 * header or buffer cannot hold it, fails with run-time error 5 and leaves the pixels and revision
 * as they were. The revision moves only when a pixel changes, yet a second put at the same place
 * must still draw whatever changed in the picture or under it.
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

using testing::makePicture;
using testing::paintPattern;

// Screen is the byte the whole screen is filled with, picture the byte of every picture pixel, and
// expected the byte each covered pixel must hold afterwards.
struct ActionCase {
  PutAction action;
  std::uint8_t screen, picture, expected;
};

// 0xCC and 0xAA hold every pair of bits, so each action shows its own result.
const ActionCase actionCases[] = {
    {PutAction::Or, 0xCC, 0xAA, 0xEE},      {PutAction::And, 0xCC, 0xAA, 0x88},
    {PutAction::Inverse, 0xCC, 0xAA, 0x55}, {PutAction::Copy, 0xCC, 0xAA, 0xAA},
    {PutAction::Xor, 0xCC, 0xAA, 0x66},
    // Colour 0 is never transparent.
    {PutAction::Copy, 0xCC, 0x00, 0x00},    {PutAction::And, 0xCC, 0x00, 0x00},
    {PutAction::Inverse, 0xCC, 0x00, 0xFF}, {PutAction::Or, 0xCC, 0x00, 0xCC},
    {PutAction::Xor, 0x00, 0xAA, 0xAA},
};

// The 13 x 2 picture at (10, 20) returns 26 pixels. The ring one pixel around it, columns 9 to 23
// and rows 19 to 22, must keep the fill, so nothing is drawn outside the rectangle.
TEST(PutImage, EachActionCombinesEveryPixelOfTheRectangleOnly) {
  for (const ActionCase& k : actionCases) {
    SCOPED_TRACE("action " + std::to_string(static_cast<int>(k.action)) + ", picture " + std::to_string(k.picture));
    Screen screen;
    screen.open();
    screen.frame().pixels.fill(k.screen);
    // 13 pixels wide: 8, then 4, then 1 at a time.
    const ImageBuffer picture = makePicture(13, 2, [&](int, int) { return k.picture; });

    EXPECT_EQ(screen.putImage(10, 20, picture, k.action), 26);

    for (int y = 19; y <= 22; ++y)
      for (int x = 9; x <= 23; ++x) {
        const bool inside = x >= 10 && x <= 22 && y >= 20 && y <= 21;
        EXPECT_EQ(screen.pixel(x, y), inside ? k.expected : k.screen) << "at " << x << "," << y;
      }
  }
}

TEST(PutImage, PixelsGoRowByRowFromTheTopLeft) {
  Screen screen;
  screen.open();
  // Each pixel gets its own value, 1 to 13, 21 to 33 and 41 to 53 by row, so a pixel from the
  // wrong row or column shows.
  const ImageBuffer picture = makePicture(13, 3, [](int c, int r) { return 20 * r + c + 1; });
  screen.putImage(100, 50, picture, PutAction::Copy);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 13; ++c) EXPECT_EQ(screen.pixel(100 + c, 50 + r), 20 * r + c + 1);
}

// Xor with the same picture twice restores every pixel, which the game can use to draw and then
// erase.
TEST(PutImage, TwoXorDrawsLeaveTheScreenAsItWas) {
  Screen screen;
  paintPattern(screen);
  const auto before = screen.frame().pixels;
  const ImageBuffer picture = makePicture(20, 20, [](int c, int r) { return 3 * c + 5 * r; });
  screen.putImage(40, 60, picture, PutAction::Xor);
  EXPECT_NE(screen.frame().pixels, before);
  screen.putImage(40, 60, picture, PutAction::Xor);
  EXPECT_EQ(screen.frame().pixels, before);
}

// The width field counts bits, eight per pixel: 3 * 8 + 7 = 31 divides down to 3 pixels, the
// remainder is dropped, and column 3 keeps its 0.
TEST(PutImage, WidthFieldCountsBitsAndItsRemainderIsDropped) {
  Screen screen;
  screen.open();
  ImageBuffer picture = makePicture(3, 1, [](int, int) { return 9; });
  picture.setWord(0, 3 * 8 + 7);  // still 3 pixels wide
  EXPECT_EQ(screen.putImage(0, 0, picture, PutAction::Copy), 3);
  EXPECT_EQ(screen.pixel(2, 0), 9);
  EXPECT_EQ(screen.pixel(3, 0), 0);
}

struct PlacementCase {
  std::string name;
  int x, y;
  ImageBuffer picture;
  bool drawn;
};

// Builds a picture of the given size with every pixel 200, so a placed corner can be checked by
// value.
ImageBuffer filled(int w, int h) {
  return makePicture(w, h, [](int, int) { return 200; });
}

// Builds a buffer with only a header and zero pixels; a buffer under two words has no room for one
// and is left as constructed.
ImageBuffer withHeader(int words, int widthField, int height) {
  ImageBuffer buffer(words);
  if (words >= 2) {
    buffer.setWord(0, static_cast<std::uint16_t>(widthField));
    buffer.setWord(1, static_cast<std::uint16_t>(height));
  }
  return buffer;
}

// 300 + 20 = 320 and 180 + 20 = 200 exactly reach the edges. Width field 7 is 0 pixels. A 10-word
// buffer has 20 bytes, 16 for pixels, too few for 20 x 20. One word or none cannot hold a header.
TEST(PutImage, APictureMustLieWhollyOnTheScreen) {
  const PlacementCase cases[] = {
      {"last column that fits", 300, 0, filled(20, 20), true},
      {"one column past the right edge", 301, 0, filled(20, 20), false},
      {"last row that fits", 0, 180, filled(20, 20), true},
      {"one row past the bottom", 0, 181, filled(20, 20), false},
      {"whole screen", 0, 0, filled(320, 200), true},
      {"left of the screen", -1, 0, filled(1, 1), false},
      {"above the screen", 0, -1, filled(1, 1), false},
      {"never filled: header 0 and 0", 10, 10, ImageBuffer(401), false},
      {"no width", 10, 10, withHeader(10, 7, 3), false},
      {"no height", 10, 10, withHeader(10, 16, 0), false},
      {"buffer shorter than its header", 10, 10, withHeader(10, 20 * 8, 20), false},
      {"buffer too small for a header", 10, 10, ImageBuffer(1), false},
      {"no buffer at all", 10, 10, ImageBuffer(), false},
  };
  for (const PlacementCase& k : cases) {
    SCOPED_TRACE(k.name);
    Screen screen;
    paintPattern(screen);
    const Frame before = screen.frame();
    if (k.drawn) {
      screen.putImage(k.x, k.y, k.picture, PutAction::Copy);
      const int w = k.picture.width(), h = k.picture.height();
      EXPECT_EQ(screen.pixel(k.x, k.y), 200);
      EXPECT_EQ(screen.pixel(k.x + w - 1, k.y + h - 1), 200);
    } else {
      try {
        screen.putImage(k.x, k.y, k.picture, PutAction::Copy);
        ADD_FAILURE() << "drawn";
      } catch (const RunTimeError& e) {
        EXPECT_EQ(e.number, 5);
      }
      // A refused put changes no pixel and no revision, so an early check happens before any
      // drawing.
      EXPECT_EQ(screen.frame().pixels, before.pixels);
      EXPECT_EQ(screen.frame().revision, before.revision);
    }
  }
}

// The second Copy writes the same bytes, and Or of a value with itself gives the same value, so
// neither changes a pixel and the revision stays.
TEST(PutImage, RevisionMovesOnOnlyWhenAPixelChanges) {
  Screen screen;
  screen.open();
  const ImageBuffer picture = makePicture(20, 20, [](int c, int) { return c; });
  const std::uint64_t start = screen.frame().revision;
  screen.putImage(0, 0, picture, PutAction::Copy);
  EXPECT_GT(screen.frame().revision, start);

  const std::uint64_t drawn = screen.frame().revision;
  screen.putImage(0, 0, picture, PutAction::Copy);  // a redraw that makes a delay
  screen.putImage(0, 0, picture, PutAction::Or);
  EXPECT_EQ(screen.frame().revision, drawn);
}

// A picture put again at the same place is drawn again whenever the picture
// or the screen under it changed in between, however the change came.
TEST(PutImage, ThePicturePutAgainShowsEveryChangeInBetween) {
  // Each change runs between two puts of the same picture at (10, 10). Expected is what pixels
  // (10, 10) and (11, 11) must hold after the second put.
  struct Change {
    const char* what;
    void (*apply)(Screen&, ImageBuffer&);
    std::uint8_t expected;  // at the picture's first pixel after the second put
  };
  // In the second case the second put writes the picture's own 7 over the 3s, so 7 shows. In the
  // others the picture itself now holds 9, 5, 4 or 6.
  const Change changes[] = {
      {"pixels written into the picture", [](Screen&, ImageBuffer& p) { std::fill_n(p.pixels(), 4, 9); }, 9},
      {"another picture put over it",
       [](Screen& s, ImageBuffer&) { s.putImage(10, 10, makePicture(2, 2, [](int, int) { return 3; }), PutAction::Copy); },
       7},
      {"the picture taken from elsewhere on the screen",
       [](Screen& s, ImageBuffer& p) {
         s.putImage(50, 50, makePicture(2, 2, [](int, int) { return 5; }), PutAction::Copy);
         s.getImage(50, 50, 51, 51, p);
       },
       5},
      {"another picture copied into it", [](Screen&, ImageBuffer& p) { p = makePicture(2, 2, [](int, int) { return 4; }); },
       4},
      {"another picture moved into it",
       [](Screen&, ImageBuffer& p) {
         ImageBuffer other = makePicture(2, 2, [](int, int) { return 6; });
         p = std::move(other);
       },
       6},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Screen screen;
    screen.open();
    ImageBuffer picture = makePicture(2, 2, [](int, int) { return 7; });
    screen.putImage(10, 10, picture, PutAction::Copy);
    change.apply(screen, picture);
    // Each change still leaves a 2 x 2 picture, so the second put returns 4 pixels.
    EXPECT_EQ(screen.putImage(10, 10, picture, PutAction::Copy), 4);
    EXPECT_EQ(screen.pixel(10, 10), change.expected);
    EXPECT_EQ(screen.pixel(11, 11), change.expected);
  }
}

// A new width alone makes the same bytes fall into other rows.
TEST(PutImage, ThePicturePutAgainWithAnotherWidthIsDrawnAgain) {
  // With width 2 the bytes 1 2 3 4 fill two rows; with width field 8, one pixel wide, only the
  // first two bytes are used, and they fall on rows 10 and 11.
  Screen screen;
  screen.open();
  ImageBuffer picture = makePicture(2, 2, [](int c, int r) { return 2 * r + c + 1; });  // 1 2 / 3 4
  screen.putImage(10, 10, picture, PutAction::Copy);
  picture.setWord(0, 1 * 8);  // one pixel wide: 1 / 2
  EXPECT_EQ(screen.putImage(10, 10, picture, PutAction::Copy), 2);
  EXPECT_EQ(screen.pixel(10, 11), 2);
}

// What a move leaves behind is an empty picture, refused as one, even where
// the moved picture was just put.
TEST(PutImage, APictureMovedAwayIsRefusedWhereItWasPut) {
  // The moved-from buffer must throw RunTimeError, even though a picture was just put at that
  // place, while the moved-to buffer still draws all 4 pixels.
  Screen screen;
  screen.open();
  ImageBuffer picture = makePicture(2, 2, [](int, int) { return 7; });
  screen.putImage(10, 10, picture, PutAction::Copy);
  const ImageBuffer moved = std::move(picture);
  EXPECT_THROW(screen.putImage(10, 10, picture, PutAction::Copy), RunTimeError);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(screen.putImage(10, 10, moved, PutAction::Copy), 4);
}

}  // namespace
}  // namespace ruxa
