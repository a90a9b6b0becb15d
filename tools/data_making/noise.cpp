/*
 * Builds reproducible two-dimensional noise from integer hashing alone. latticeValue hashes a grid
 * point and seed to a number in [0, 1), valueNoise blends the four lattice values around a point,
 * and fractalNoise sums octaves of it.
 */
#include "tools/data_making/noise.h"

#include <cmath>

namespace ruxa {

namespace {

std::uint32_t mixed(std::uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

double smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double latticeValue(int x, int y, std::uint32_t seed) {
  const std::uint32_t h = mixed(static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ mixed(static_cast<std::uint32_t>(y) + seed));
  // The top 24 bits over 2^24 give at most 16777215 / 16777216, so the result stays below 1.
  return (h >> 8) / 16777216.0;
}

double valueNoise(double x, double y, std::uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  // Smoothstep weights: x = 2.25 gives cell 2 and weight 0.15625, and floor puts x = -0.5 in cell
  // -1.
  const double tx = smooth(x - fx), ty = smooth(y - fy);
  const double top = latticeValue(ix, iy, seed) + (latticeValue(ix + 1, iy, seed) - latticeValue(ix, iy, seed)) * tx;
  const double bottom =
      latticeValue(ix, iy + 1, seed) + (latticeValue(ix + 1, iy + 1, seed) - latticeValue(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * valueNoise(x, y, seed + 101u * o);
    total += weight;
    weight /= 2;
    x *= 2;
    y *= 2;
  }
  // Dividing by the weights' sum, 1.75 for three octaves, keeps the result in 0 to 1.
  return sum / total;
}

double ditherThreshold(int x, int y) {
  static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return (bayer[y & 3][x & 3] + 0.5) / 16.0;
}

}  // namespace ruxa
