#pragma once
#include <cstdint>
#include <vector>

namespace ruxa {

// A picture as the game's buffers hold it: one palette index per pixel, row
// by row. Masks are pictures too, of 0 (the picture covers) and 255 (the
// background shows).
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Picture() = default;
  Picture(int w, int h, std::uint8_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

  std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const Picture&) const = default;
};

// Masks are drawn with And and pictures with Or, so outside the figure the
// mask is 255 and the picture 0.
constexpr std::uint8_t maskShows = 255;
constexpr std::uint8_t maskCovers = 0;

struct MaskedPicture {
  Picture picture;
  Picture mask;
};

// The same picture seen in a mirror: the hero facing left is the hero facing
// right turned over.
Picture mirrored(const Picture& picture);
MaskedPicture mirrored(const MaskedPicture& masked);

// The part of a picture from column x, width w (all rows).
Picture columns(const Picture& picture, int x, int w);

// Lays part over target with its top-left at (x, y): where part covers, its
// pixel replaces target's and target then covers too.
void placeOver(MaskedPicture& target, const MaskedPicture& part, int x, int y);

}  // namespace ruxa
