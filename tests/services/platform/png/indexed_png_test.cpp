/*
 * Tests the indexed-PNG reader and writer. A table of crafted fixtures must each load at a stated
 * size or be refused with a given message piece, and two of them are checked value by value. A
 * round trip writes a picture and reads it back, and writes that cannot be done must return error
 * text. readIndexedPng returns an optional picture and fills the error string, and writeIndexedPng
 * returns an empty string on success.
 */
#include "services/platform/png/indexed_png.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace ruxa {
namespace {

std::filesystem::path fixture(const std::string& name) { return std::filesystem::path(RUXA_FIXTURES) / "png" / name; }

// Small crafted files (tests/fixtures/png/README.md says what each holds);
// each must either load with the size given or be refused with a message
// holding `refusal`, never crash, hang or take memory the header only claims.
struct PngCase {
  const char* file;
  // Only `width` is tested to tell a refusal from a load.
  int width, height;  // 0 x 0: refused
  const char* refusal;
};

// Together limit.png and over_limit.png place the bound on the pixel count: 256 x 256 = 65536
// pixels loads, and 65537 x 1 is refused.
const PngCase pngCases[] = {
    {"indexed.png", 4, 2, ""},
    {"packed.png", 5, 3, ""},
    {"limit.png", 256, 256, ""},
    {"huge.png", 0, 0, "65535 x 65535 pixels is larger than any the game can hold"},
    {"over_limit.png", 0, 0, "65537 x 1 pixels is larger"},
    {"truncated.png", 0, 0, "not a readable PNG"},
    {"bad_crc.png", 0, 0, "not a readable PNG"},
    {"no_palette.png", 0, 0, "not a readable PNG"},
    {"rgb.png", 0, 0, "not an indexed (palette) PNG"},
    {"grey.png", 0, 0, "not an indexed (palette) PNG"},
    {"not_png.png", 0, 0, "not a readable PNG"},
    {"empty.png", 0, 0, "not a readable PNG"},
    {"missing.png", 0, 0, "is not a file"},
    {".", 0, 0, "is not a file"},
};

TEST(IndexedPng, EachCraftedFileLoadsOrIsRefusedWithItsReason) {
  for (const PngCase& c : pngCases) {
    SCOPED_TRACE(c.file);
    std::string error;
    const auto picture = readIndexedPng(fixture(c.file), &error);
    if (c.width == 0) {
      EXPECT_FALSE(picture);
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    } else {
      ASSERT_TRUE(picture) << error;
      EXPECT_EQ(picture->width, c.width);
      EXPECT_EQ(picture->height, c.height);
      // One byte per pixel whatever the file's bit depth; the cast keeps the product out of int
      // arithmetic.
      EXPECT_EQ(picture->pixels.size(), static_cast<std::size_t>(c.width) * c.height);
    }
  }
}

TEST(IndexedPng, IndicesPaletteAndTransparencyComeAsTheFileHoldsThem) {
  std::string error;
  const auto plain = readIndexedPng(fixture("indexed.png"), &error);
  ASSERT_TRUE(plain) << error;
  // A 4 x 2 picture, row by row.
  EXPECT_EQ(plain->pixels, (std::vector<std::uint8_t>{0, 1, 2, 1, 2, 2, 0, 1}));
  using C = std::array<std::uint8_t, 3>;
  EXPECT_EQ(plain->palette, (std::vector<C>{{10, 20, 30}, {200, 100, 50}, {0, 255, 0}}));
  // Two alpha values for three palette entries come back as two, not padded out to the palette's
  // length.
  EXPECT_EQ(plain->alpha, (std::vector<std::uint8_t>{255, 0}));

  // Two bits per pixel are spread to one byte each.
  const auto packed = readIndexedPng(fixture("packed.png"), &error);
  ASSERT_TRUE(packed) << error;
  // 5 x 3 = 15 indices, each 0 to 3; each packed row starts on a fresh byte in the file.
  EXPECT_EQ(packed->pixels, (std::vector<std::uint8_t>{0, 1, 2, 3, 0, 3, 2, 1, 0, 3, 1, 1, 1, 1, 1}));
  EXPECT_EQ(packed->palette.size(), 4u);
  EXPECT_TRUE(packed->alpha.empty());
}

TEST(IndexedPng, AWrittenPictureReadsBackTheSame) {
  IndexedPicture picture;
  picture.width = 3;
  picture.height = 2;
  // Index 17 needs a palette of at least 18 colours, hence the loop below.
  picture.pixels = {0, 1, 17, 17, 1, 0};
  for (int i = 0; i < 18; ++i)
    picture.palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i), 255});
  // Four alpha values against 18 colours; the short length must survive the round trip.
  picture.alpha = {255, 128, 255, 0};
  // The process id keeps concurrent runs from sharing the file.
  const auto path = std::filesystem::temp_directory_path() / ("ruxa_png_" + std::to_string(::getpid()) + ".png");
  ASSERT_EQ(writeIndexedPng(path, picture), "");
  std::string error;
  const auto back = readIndexedPng(path, &error);
  // Removed before the assertions, so a failed one does not leave the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->pixels, picture.pixels);
  EXPECT_EQ(back->palette, picture.palette);
  EXPECT_EQ(back->alpha, picture.alpha);
}

TEST(IndexedPng, AWriteThatCannotBeDoneIsAnErrorText) {
  IndexedPicture picture;
  picture.width = 1;
  picture.height = 1;
  picture.pixels = {0};
  picture.palette = {{1, 2, 3}};
  EXPECT_NE(writeIndexedPng("/nonexistent-folder/x.png", picture), "");
  picture.pixels.clear();
  // With the pixels emptied, the same unwritable path gives exactly this text instead of the
  // path's error.
  EXPECT_EQ(writeIndexedPng("/nonexistent-folder/x.png", picture), "wrong pixel count");
}

}  // namespace
}  // namespace ruxa
