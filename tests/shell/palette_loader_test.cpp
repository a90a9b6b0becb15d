// The palette loader, quirks included: how each colour line is cut at its
// blanks, the header check, the count, and out-of-range components.
#include <gtest/gtest.h>

#include "scenarios/scenario.h"
#include "shell/shell.h"

namespace ruxa {
namespace {

using testing::GameFixture;
using testing::TempFolder;

struct PaletteCase {
  const char* name;
  std::string file;  // the palette file's text
  int entry;
  Rgb6 expected;
};

std::string palette(const std::string& header, const std::string& count, const std::string& lines) {
  return header + "\r\n0100\r\n" + count + "\r\n" + lines;
}

std::string repeated(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

class PaletteLoader : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteLoader, SetsTheEntryFromItsLine) {
  const PaletteCase& c = GetParam();
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {});
  testing::writeFile(folder.path() / "ruxa" / "TEST.PAL", c.file);
  GameFixture fixture(folder.path());
  loadPalette(fixture.game(), "ruxa\\test.pal");
  EXPECT_EQ(fixture.services().screen().frame().palette[c.entry], c.expected) << c.name;
  EXPECT_EQ(fixture.services().freeFileNumber(), 1) << "the file must be closed on every way out";
}

// Entries of the VGA display's default palette: 0 black, 1 blue, 16 the
// first (black) step of the grey ramp.
constexpr Rgb6 vgaBlack{0, 0, 0};  // entry 0, and entry 16
constexpr Rgb6 vgaBlue{0, 0, 42};

INSTANTIATE_TEST_SUITE_P(
    Shell, PaletteLoader,
    ::testing::Values(
        PaletteCase{"white", palette("JASC-PAL", "1", "255 255 255\r\n"), 0, {63, 63, 63}},
        PaletteCase{"scaled", palette("JASC-PAL", "1", "128 64 0\r\n"), 0, {32, 16, 0}},
        PaletteCase{"second line", palette("JASC-PAL", "2", "0 0 0\r\n3 85 254\r\n"), 1, {1, 21, 63}},
        PaletteCase{"lower-case header", palette("jasc-pal", "1", "255 255 255\r\n"), 0, {63, 63, 63}},
        PaletteCase{"header with blanks", palette("  JASC-PAL ", "1", "255 0 0\r\n"), 0, {63, 0, 0}},
        // Two blanks: green reads the single blank as 0, blue runs 64 and 0 together.
        PaletteCase{"two blanks", palette("JASC-PAL", "1", "128  64 0\r\n"), 0, {32, 0, 30}},
        PaletteCase{"two numbers", palette("JASC-PAL", "1", "128 64\r\n"), 0, {32, 0, 16}},
        PaletteCase{"no blank", palette("JASC-PAL", "1", "200\r\n"), 0, {0, 0, 49}},
        // Commas cut the line into items: the first item is "1" alone.
        PaletteCase{"commas", palette("JASC-PAL", "2", "255,255,255\r\n0 0 0\r\n"), 0, {0, 0, 63}},
        PaletteCase{"out of range wraps", palette("JASC-PAL", "1", "300 -10 0\r\n"), 0, {10, 62, 0}},
        // The line would make entry 0 white: a refused header leaves it black.
        PaletteCase{"refused header keeps defaults", palette("JASC PAL", "1", "255 255 255\r\n"), 0, vgaBlack},
        PaletteCase{"count bounds the entries", palette("JASC-PAL", "1", "0 0 0\r\n255 255 255\r\n"), 1, vgaBlue},
        // Sixteen black lines, then a white one that is not read.
        PaletteCase{"count 16 leaves entry 16", palette("JASC-PAL", "16", repeated("0 0 0\r\n", 16) + "255 255 255\r\n"),
                    16, vgaBlack}));

TEST(PaletteLoader, LineTwoHundredFiftySevenSetsEntryZeroAgain) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {});
  std::string lines;
  for (int i = 0; i < 256; ++i) lines += "0 0 0\r\n";
  lines += "255 0 255\r\n";
  testing::writeFile(folder.path() / "ruxa" / "TEST.PAL", palette("JASC-PAL", "257", lines));
  GameFixture fixture(folder.path());
  loadPalette(fixture.game(), "ruxa\\test.pal");
  EXPECT_EQ(fixture.services().screen().frame().palette[0], (Rgb6{63, 0, 63}));
  EXPECT_EQ(fixture.services().screen().frame().palette[1], (Rgb6{0, 0, 0}));
}

TEST(PaletteLoader, ANameWithoutADotGetsPal) {
  TempFolder folder;
  testing::writeMiniTree(folder.path(), {});
  testing::writeFile(folder.path() / "ruxa" / "COLOURS.PAL", palette("JASC-PAL", "1", "255 255 255\r\n"));
  GameFixture fixture(folder.path());
  loadPalette(fixture.game(), "ruxa\\colours");
  EXPECT_EQ(fixture.services().screen().frame().palette[0], (Rgb6{63, 63, 63}));
}

}  // namespace
}  // namespace ruxa
