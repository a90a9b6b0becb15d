#pragma once
#include <cstdint>

#include "services/images/image_buffer.h"
#include "services/screen/screen.h"

namespace ruxa::testing {

// A w x h picture, exactly sized, whose pixel (c, r) is pixel(c, r).
template <class PixelOf>
ImageBuffer makePicture(int w, int h, PixelOf pixel) {
  ImageBuffer buffer(2 + (w * h + 1) / 2);
  buffer.setWord(0, static_cast<std::uint16_t>(w * 8));
  buffer.setWord(1, static_cast<std::uint16_t>(h));
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) buffer.pixels()[r * w + c] = pixel(c, r);
  return buffer;
}

// A screen where every pixel differs from its neighbours, so that a pixel
// read from the wrong place shows.
inline std::uint8_t patternAt(int x, int y) { return static_cast<std::uint8_t>(x * 7 + y * 13 + 1); }

inline void paintPattern(Screen& screen) {
  for (int y = 0; y < screenHeight; ++y)
    for (int x = 0; x < screenWidth; ++x) screen.frame().pixels[y * screenWidth + x] = patternAt(x, y);
}

}  // namespace ruxa::testing
