#pragma once
#include <cstdint>
#include <vector>

namespace ruxa {

// Sharp scaling done on the processor, one axis at a time. The look is that
// of enlarging by the first whole number that reaches the shown size (every
// pixel a block of equal size) and then fitting that to the shown size with
// linear sampling: output pixels inside a block copy it, and the one output
// pixel that straddles two blocks blends them. So edges stay crisp and no
// pixel is a whole output pixel wider than its neighbour.

// Output pixel i is source pixel `from`, blended with pixel from + 1 by
// blend / 256 (0: a plain copy).
struct AxisSample {
  int from = 0;
  int blend = 0;
  bool operator==(const AxisSample&) const = default;
};

// The samples of `shown` output pixels over `source` pixels, computed once
// per layout.
std::vector<AxisSample> sharpSamples(int source, int shown);

// Draws `source` (sourceWidth x sourceHeight colours, 0xAARRGGBB) into `out`
// (columns.size() x rows.size(), `outPitch` colours from one row to the
// next). A whole axis has as many samples as source pixels and is copied as
// it is. `wide` is scratch space the caller keeps between frames.
void drawSharp(const std::uint32_t* source, int sourceWidth, int sourceHeight, const std::vector<AxisSample>& columns,
               const std::vector<AxisSample>& rows, std::uint32_t* out, int outPitch, std::vector<std::uint32_t>& wide);

// Two colours mixed channel by channel, the second by weight / 256.
std::uint32_t blendColours(std::uint32_t first, std::uint32_t second, int weight);

}  // namespace ruxa
