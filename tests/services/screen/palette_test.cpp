/*
 * Checks the 256-entry palette. Its default entries hold red, green and blue components of six
 * bits each. open() loads that default and blanks the pixels, while clear() blanks the pixels and
 * keeps the palette. The emulated index and data ports set entries one component at a time. A
 * frame revision counter moves only when a pixel or palette entry really changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "services/screen/screen.h"
#include "test_pictures.h"

namespace ruxa {
namespace {

struct Landmark {
  int index;
  Rgb6 colour;
};

// Entries of the standard table of the 320 x 200, 256-colour mode.
const Landmark landmarks[] = {
    {0, {0, 0, 0}},       {1, {0, 0, 42}},      {6, {42, 21, 0}},     {7, {42, 42, 42}},
    {8, {21, 21, 21}},    {14, {63, 63, 21}},   {15, {63, 63, 63}},
    // The grey ramp.
    {16, {0, 0, 0}},      {17, {5, 5, 5}},      {23, {24, 24, 24}},   {28, {45, 45, 45}},
    {31, {63, 63, 63}},
    // Bright, saturated hues from blue through red, yellow, green and cyan.
    {32, {0, 0, 63}},     {33, {16, 0, 63}},    {36, {63, 0, 63}},    {37, {63, 0, 47}},
    {40, {63, 0, 0}},     {42, {63, 31, 0}},    {44, {63, 63, 0}},    {46, {31, 63, 0}},
    {48, {0, 63, 0}},     {51, {0, 63, 47}},    {52, {0, 63, 63}},    {55, {0, 16, 63}},
    // The paler bright runs.
    {56, {31, 31, 63}},   {57, {39, 31, 63}},   {80, {45, 45, 63}},   {82, {54, 45, 63}},
    // Medium and dark runs.
    {104, {0, 0, 28}},    {112, {28, 0, 0}},    {128, {14, 14, 28}},  {152, {20, 20, 28}},
    {176, {0, 0, 16}},    {185, {16, 4, 0}},    {200, {8, 8, 16}},    {224, {11, 11, 16}},
    {245, {11, 15, 16}},  {247, {11, 12, 16}},
    // Black to the end.
    {248, {0, 0, 0}},     {255, {0, 0, 0}},
};

// Only sampled entries are compared; the landmarks cover each kind of run rather than all 256.
TEST(DefaultPalette, HoldsTheStandardTable) {
  for (const Landmark& k : landmarks) EXPECT_EQ(defaultPalette()[k.index], k.colour) << "entry " << k.index;
}

// Entries 16 to 31 must be pure greys, each strictly brighter than the one before, and no
// component anywhere may exceed the six-bit maximum of 63.
TEST(DefaultPalette, GreyRampRisesAndHueRunsStayInSixBits) {
  for (int i = 16; i < 32; ++i) {
    const Rgb6 c = defaultPalette()[i];
    EXPECT_TRUE(c.red == c.green && c.green == c.blue) << "entry " << i;
    if (i > 16) {
      EXPECT_GT(c.red, defaultPalette()[i - 1].red) << "entry " << i;
    }
  }
  for (const Rgb6& c : defaultPalette()) EXPECT_LE(std::max({c.red, c.green, c.blue}), 63);
}

// The entry set before open() is overwritten by the default, while the one set after open()
// survives clear(): clear() touches pixels only.
TEST(Palette, OpenLoadsTheDefaultAndClearKeepsWhatWasSet) {
  Screen screen;
  screen.setPaletteEntry(15, 1, 2, 3);
  testing::paintPattern(screen);
  screen.open();
  EXPECT_EQ(screen.frame().palette, defaultPalette());
  EXPECT_EQ(screen.pixel(160, 100), 0);

  screen.setPaletteEntry(200, 10, 20, 30);
  testing::paintPattern(screen);
  screen.clear();
  EXPECT_EQ(screen.pixel(319, 199), 0);
  EXPECT_EQ(screen.frame().palette[15], (Rgb6{63, 63, 63}));
  EXPECT_EQ(screen.frame().palette[248], (Rgb6{0, 0, 0}));
  EXPECT_EQ(screen.frame().palette[200], (Rgb6{10, 20, 30}));
}

struct PortWrite {
  int port, value;
};

struct RegisterCase {
  const char* name;
  std::vector<PortWrite> writes;
  std::vector<Landmark> expected;  // entries after the writes
};

// Port numbers are taken from Screen, so the cases do not depend on their values.
constexpr int index = Screen::indexRegister, data = Screen::dataRegister;

// The low six bits of 0xFF, 0x40 and 0x81 are 63, 0 and 1. A component counter runs red, green,
// blue, writes the entry on blue, then steps the index, wrapping from 255 to 0. Any index write
// resets the counter to red.
TEST(Palette, RegistersTakeAnIndexThenRedGreenBlue) {
  const RegisterCase cases[] = {
      {"index then three components", {{index, 10}, {data, 1}, {data, 2}, {data, 3}}, {{10, {1, 2, 3}}}},
      {"only the low 6 bits count",
       {{index, 10}, {data, 0xFF}, {data, 0x40}, {data, 0x81}},
       {{10, {63, 0, 1}}}},
      {"the index moves on after the third component",
       {{index, 10}, {data, 1}, {data, 2}, {data, 3}, {data, 4}, {data, 5}, {data, 6}},
       {{10, {1, 2, 3}}, {11, {4, 5, 6}}}},
      {"and wraps after 255",
       {{index, 255}, {data, 1}, {data, 2}, {data, 3}, {data, 4}, {data, 5}, {data, 6}},
       {{255, {1, 2, 3}}, {0, {4, 5, 6}}}},
      {"nothing changes before the third component",
       {{index, 10}, {data, 1}, {data, 2}},
       {}},
      {"a new index starts again at red",
       {{index, 10}, {data, 1}, {index, 12}, {data, 4}, {data, 5}, {data, 6}},
       {{12, {4, 5, 6}}}},
  };
  for (const RegisterCase& k : cases) {
    SCOPED_TRACE(k.name);
    Screen screen;
    screen.open();
    for (const PortWrite& w : k.writes) screen.writePort(w.port, w.value);
    for (const Landmark& e : k.expected) EXPECT_EQ(screen.frame().palette[e.index], e.colour) << "entry " << e.index;
    // Entries the writes do not reach keep their default.
    for (int i = 0; i < 256; ++i) {
      bool reached = false;
      for (const Landmark& e : k.expected) reached |= e.index == i;
      if (!reached) {
        EXPECT_EQ(screen.frame().palette[i], defaultPalette()[i]) << "entry " << i;
      }
    }
  }
}

// Writing a colour an entry already has, or clearing a screen already clear, keeps the revision; a
// change to one component or one pixel moves it.
TEST(Palette, RevisionMovesOnOnlyForARealChange) {
  Screen screen;
  screen.open();
  std::uint64_t last = screen.frame().revision;
  screen.setPaletteEntry(15, 63, 63, 63);  // already so
  EXPECT_EQ(screen.frame().revision, last);
  screen.setPaletteEntry(15, 63, 63, 62);
  EXPECT_GT(screen.frame().revision, last);

  last = screen.frame().revision;
  screen.clear();  // already clear
  EXPECT_EQ(screen.frame().revision, last);
  // The pixel is written straight into the frame, and clear() must still see it as a change.
  screen.frame().pixels[123] = 4;
  screen.clear();
  EXPECT_GT(screen.frame().revision, last);
}

}  // namespace
}  // namespace ruxa
