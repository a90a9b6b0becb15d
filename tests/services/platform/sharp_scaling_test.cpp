#include "services/platform/sharp_scaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace ruxa {

void PrintTo(const AxisSample& s, std::ostream* out) { *out << "{" << s.from << ", " << s.blend << "}"; }

namespace {

using Samples = std::vector<AxisSample>;

// Each case: the first output pixels, worked out by hand from "enlarge by the
// first whole number that reaches the size, then fit linearly".
TEST(SharpSamples, CopyInsideABlockAndBlendTheOnePixelAcrossTwo) {
  struct Case {
    const char* what;
    int source, shown;
    Samples first;
  };
  const std::vector<Case> cases = {
      // 200 rows into 240 (scale 1): enlarged twice to 400, 5 rows to 6.
      {"scale 1 rows", 200, 240, {{0, 0}, {1, 0}, {1, 171}, {2, 85}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}},
      // 200 rows into 960 (scale 4): enlarged five times to 1000, one row in five blended.
      {"scale 4 rows", 200, 960, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 48}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 101}}},
      // 320 columns into 1440 (full screen at 1920 x 1080): 4.5 each, the fifth column half and half.
      {"4.5 columns", 320, 1440, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 128}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}},
      // Whole: plain copies, each pixel six times.
      {"whole", 200, 1200, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}}},
  };
  for (const Case& c : cases) {
    const Samples samples = sharpSamples(c.source, c.shown);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(c.shown)) << c.what;
    EXPECT_EQ(Samples(samples.begin(), samples.begin() + static_cast<long>(c.first.size())), c.first) << c.what;
    // The last output pixel shows the last source pixel, never beyond it.
    EXPECT_EQ(samples.back(), (AxisSample{c.source - 1, 0})) << c.what;
  }
}

TEST(SharpSamples, EveryRowIsFourOrFiveOutputRowsAndOnlyBoundariesBlend) {
  const Samples rows = sharpSamples(200, 960);
  std::vector<int> copies(200);
  int blends = 0;
  for (const AxisSample& r : rows) {
    if (r.blend) ++blends;
    else ++copies[static_cast<std::size_t>(r.from)];
  }
  EXPECT_EQ(blends, 160);  // 960 rows over 1000 enlarged ones: 40 whole blocks lost, 160 straddled
  for (int n : copies) EXPECT_TRUE(n == 4 || n == 5) << n;
}

TEST(BlendColours, MixesEachChannelByItsWeight) {
  EXPECT_EQ(blendColours(0xFF000000u, 0xFFFFFFFFu, 0), 0xFF000000u);
  EXPECT_EQ(blendColours(0xFF000000u, 0xFFFFFFFFu, 128), 0xFF808080u);
  EXPECT_EQ(blendColours(0xFF102030u, 0xFF504070u, 64), 0xFF202840u);
  EXPECT_EQ(blendColours(0x00FF00FFu, 0xFF00FF00u, 255), 0xFE01FE01u);
}

// A 2 x 3 screen drawn at 3 x 4: columns and rows both sampled.
TEST(DrawSharp, DrawsBothAxesAndCopiesAWholeOneAsItIs) {
  const std::vector<std::uint32_t> screen = {0xFF000000u, 0xFFFFFFFFu,  //
                                             0xFF0000FFu, 0xFF00FF00u,  //
                                             0xFFFF0000u, 0xFFFF0000u};
  const Samples columns = {{0, 0}, {0, 128}, {1, 0}};
  const Samples rows = {{0, 0}, {1, 0}, {1, 64}, {2, 0}};
  std::vector<std::uint32_t> out(4 * 4, 0x12345678u), wide;
  drawSharp(screen.data(), 2, 3, columns, rows, out.data(), 4, wide);
  const std::vector<std::uint32_t> expected = {
      0xFF000000u, 0xFF808080u, 0xFFFFFFFFu, 0x12345678u,  // the pitch's spare column untouched
      0xFF0000FFu, 0xFF008080u, 0xFF00FF00u, 0x12345678u,  //
      0xFF4000BFu, 0xFF406060u, 0xFF40BF00u, 0x12345678u,  // three quarters of row 1, a quarter of row 2
      0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0x12345678u,
  };
  EXPECT_EQ(out, expected);

  // As many columns as the screen has: the rows are taken as they are.
  std::vector<std::uint32_t> tall(2 * 2);
  drawSharp(screen.data(), 2, 3, {{0, 0}, {1, 0}}, {{2, 0}, {0, 0}}, tall.data(), 2, wide);
  EXPECT_EQ(tall, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFFFF0000u, 0xFF000000u, 0xFFFFFFFFu}));
}

}  // namespace
}  // namespace ruxa
