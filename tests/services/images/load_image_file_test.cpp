#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/errors/run_time_error.h"
#include "services/images/image_files.h"
#include "services/screen/screen.h"

namespace ruxa {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t untouched = 0xEE;

// The block of the fixtures' 2 x 2 picture: width field 16, height 2, pixels.
const Bytes picture = {0x10, 0, 0x02, 0, 0x11, 0x22, 0x33, 0x44};

// A buffer of `size` bytes starting with `start`, the rest as it was.
Bytes after(Bytes start, std::size_t size) {
  start.resize(size, untouched);
  return start;
}

struct LoadCase {
  std::string name;
  std::string path;  // as the game writes it
  int words;         // the buffer's size
  int error;         // 0 for none
  long stored;       // bytes stored, when there is no error
  Bytes expected;    // the buffer afterwards
};

// The fixtures, each a 7-byte header (type, segment, offset, length) and a block:
//   picture.bsv   FD A000:0000 L=8, the picture
//   untyped.bsv   as picture.bsv with type 00
//   elsewhr.bsv   as picture.bsv saved from 1234:5678
//   trailing.bsv  as picture.bsv and 5 more bytes
//   cut.bsv       L=8 and only 3 bytes of block
//   six.bsv       the first 6 header bytes alone
//   empty.bsv     no byte at all
//   nothing.bsv   L=0 and 2 more bytes
//   twelve.bsv    L=12, the bytes 1 to 12
//   Pics/Hero.bsv as picture.bsv
std::vector<LoadCase> loadCases() {
  return {
      {"a picture", "picture.bsv", 6, 0, 8, after(picture, 12)},
      {"the type mark is not looked at", "untyped.bsv", 6, 0, 8, after(picture, 12)},
      {"nor the recorded segment and offset", "elsewhr.bsv", 6, 0, 8, after(picture, 12)},
      {"bytes after the block are not read", "trailing.bsv", 6, 0, 8, after(picture, 12)},
      {"folders by backslash, any letter case", "PICS\\hero.BSV", 4, 0, 8, picture},
      {"a block ending inside the file's end", "cut.bsv", 6, 54, 0, after({0x10, 0, 0x02}, 12)},
      {"a header cut short", "six.bsv", 6, 54, 0, after({}, 12)},
      {"an empty file", "empty.bsv", 6, 54, 0, after({}, 12)},
      {"an empty block copies nothing", "nothing.bsv", 6, 0, 0, after({}, 12)},
      {"a block that fills the buffer exactly", "twelve.bsv", 6, 0, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {"a block larger than the buffer", "twelve.bsv", 5, 54, 0, after({}, 10)},
      {"a folder is no file", "pics", 6, 75, 0, after({}, 12)},
      {"a missing file", "absent.bsv", 6, 53, 0, after({}, 12)},
      {"a missing folder", "nowhere\\picture.bsv", 6, 76, 0, after({}, 12)},
      {"a name outside the folder", "..\\images\\picture.bsv", 6, 64, 0, after({}, 12)},
  };
}

TEST(LoadImageFile, LoadsTheBlockFromTheBuffersStartOrFailsByTheTable) {
  const GameFolder folder(RUXA_FIXTURES "/images");
  for (const LoadCase& k : loadCases()) {
    SCOPED_TRACE(k.name);
    ImageBuffer buffer(k.words);
    std::fill(buffer.bytes(), buffer.bytes() + buffer.sizeInBytes(), untouched);
    int error = 0;
    try {
      EXPECT_EQ(loadImageFile(folder, buffer, k.path), k.stored);
    } catch (const RunTimeError& e) {
      error = e.number;
      EXPECT_EQ(e.subject, k.path);
    }
    EXPECT_EQ(error, k.error);
    EXPECT_EQ(Bytes(buffer.bytes(), buffer.bytes() + buffer.sizeInBytes()), k.expected);
  }
}

TEST(LoadImageFile, ALoadedPictureCanBeDrawnAtOnce) {
  const GameFolder folder(RUXA_FIXTURES "/images");
  ImageBuffer buffer(401);
  loadImageFile(folder, buffer, "picture.bsv");
  Screen screen;
  screen.open();
  screen.putImage(318, 198, buffer, PutAction::Copy);
  EXPECT_EQ(screen.pixel(318, 198), 0x11);
  EXPECT_EQ(screen.pixel(319, 198), 0x22);
  EXPECT_EQ(screen.pixel(318, 199), 0x33);
  EXPECT_EQ(screen.pixel(319, 199), 0x44);
}

}  // namespace
}  // namespace ruxa
