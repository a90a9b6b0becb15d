#include "services/platform/sharp_scaling.h"

#include <algorithm>
#include <cstring>

namespace ruxa {

std::vector<AxisSample> sharpSamples(int source, int shown) {
  std::vector<AxisSample> samples(static_cast<std::size_t>(std::max(shown, 0)));
  if (source < 1 || shown < 1) return samples;
  const long block = std::max(1, (shown + source - 1) / source);  // the whole enlargement
  const long enlarged = source * block;
  for (int i = 0; i < shown; ++i) {
    // The centre of output pixel i in the enlarged picture's pixels, less a
    // half: linear sampling mixes the two enlarged pixels around it. In
    // units of 1 / (2 * shown), so that it stays whole.
    const long position = std::max(0L, (2L * i + 1) * enlarged - shown);
    long left = position / (2L * shown);
    long weight = ((position % (2L * shown)) * 256 + shown) / (2L * shown);
    if (weight == 256) ++left, weight = 0;
    const long right = std::min(left + 1, enlarged - 1);
    AxisSample& sample = samples[static_cast<std::size_t>(i)];
    sample.from = static_cast<int>(std::min(left, enlarged - 1) / block);
    // Inside one block both neighbours are the same source pixel.
    sample.blend = right / block == sample.from ? 0 : static_cast<int>(weight);
  }
  return samples;
}

std::uint32_t blendColours(std::uint32_t first, std::uint32_t second, int weight) {
  const std::uint32_t keep = static_cast<std::uint32_t>(256 - weight), take = static_cast<std::uint32_t>(weight);
  // Two channels at a time, each with room for the product.
  const std::uint32_t redBlue = ((first & 0x00FF00FFu) * keep + (second & 0x00FF00FFu) * take + 0x00800080u) >> 8;
  const std::uint32_t alphaGreen =
      ((first >> 8 & 0x00FF00FFu) * keep + (second >> 8 & 0x00FF00FFu) * take + 0x00800080u) & 0xFF00FF00u;
  return (redBlue & 0x00FF00FFu) | alphaGreen;
}

void drawSharp(const std::uint32_t* source, int sourceWidth, int sourceHeight, const std::vector<AxisSample>& columns,
               const std::vector<AxisSample>& rows, std::uint32_t* out, int outPitch, std::vector<std::uint32_t>& wide) {
  const int width = static_cast<int>(columns.size());
  const std::uint32_t* widened = source;
  if (width != sourceWidth) {
    wide.resize(static_cast<std::size_t>(width) * sourceHeight);
    for (int y = 0; y < sourceHeight; ++y) {
      const std::uint32_t* in = source + static_cast<std::size_t>(y) * sourceWidth;
      std::uint32_t* to = &wide[static_cast<std::size_t>(y) * width];
      for (int x = 0; x < width; ++x) {
        const AxisSample c = columns[static_cast<std::size_t>(x)];
        to[x] = c.blend ? blendColours(in[c.from], in[c.from + 1], c.blend) : in[c.from];
      }
    }
    widened = wide.data();
  }
  for (std::size_t y = 0; y < rows.size(); ++y) {
    const AxisSample r = rows[y];
    const std::uint32_t* upper = widened + static_cast<std::size_t>(r.from) * width;
    std::uint32_t* to = out + y * static_cast<std::size_t>(outPitch);
    if (!r.blend) {
      std::memcpy(to, upper, static_cast<std::size_t>(width) * sizeof *to);
      continue;
    }
    const std::uint32_t* lower = upper + width;
    for (int x = 0; x < width; ++x) to[x] = blendColours(upper[x], lower[x], r.blend);
  }
}

}  // namespace ruxa
