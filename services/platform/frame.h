#pragma once
#include <array>
#include <cstdint>

namespace ruxa {

constexpr int screenWidth = 320;
constexpr int screenHeight = 200;
constexpr int screenBytes = screenWidth * screenHeight;

// One palette entry: three 6-bit components, 0 to 63.
struct Rgb6 {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb6&) const = default;
};

// What the player sees: screen memory and the palette it is shown through.
// `revision` moves on whenever a pixel or a palette entry really changes, so
// a display presents only when there is something new to show.
struct Frame {
  std::array<std::uint8_t, screenBytes> pixels{};
  std::array<Rgb6, 256> palette{};
  std::uint64_t revision = 0;
};

}  // namespace ruxa
