#include <array>

#include "services/screen/screen.h"

namespace ruxa {

namespace {

// The mode's palette is built the way the standard table is laid out: sixteen
// text colours, a grey ramp, then nine runs of 24 hues (three brightnesses,
// three saturations each), and eight blacks.
constexpr std::array<Rgb6, 16> textColours{{
    {0, 0, 0}, {0, 0, 42}, {0, 42, 0}, {0, 42, 42}, {42, 0, 0}, {42, 0, 42}, {42, 21, 0}, {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63}, {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};
constexpr std::array<std::uint8_t, 16> greys{0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Levels from the run's lowest to its highest component.
constexpr std::array<std::array<std::uint8_t, 5>, 9> hueRuns{{
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28}, {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16}, {8, 10, 12, 14, 16}, {11, 12, 13, 15, 16},
}};

// Hue i of 24 around the colour wheel, from blue through red, green and back.
Rgb6 hue(const std::array<std::uint8_t, 5>& level, int i) {
  const std::uint8_t low = level[0], high = level[4];
  if (i < 5) return {level[i], low, high};
  if (i < 8) return {high, low, level[8 - i]};
  if (i < 13) return {high, level[i - 8], low};
  if (i < 16) return {level[16 - i], high, low};
  if (i < 21) return {low, high, level[i - 16]};
  return {low, level[24 - i], high};
}

std::array<Rgb6, 256> buildDefaultPalette() {
  std::array<Rgb6, 256> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = textColours[i];
  for (int i = 0; i < 16; ++i) palette[16 + i] = {greys[i], greys[i], greys[i]};
  for (int run = 0; run < 9; ++run)
    for (int i = 0; i < 24; ++i) palette[32 + run * 24 + i] = hue(hueRuns[run], i);
  return palette;  // 248 to 255 stay black
}

}  // namespace

const std::array<Rgb6, 256>& defaultPalette() {
  static const std::array<Rgb6, 256> palette = buildDefaultPalette();
  return palette;
}

}  // namespace ruxa
