#pragma once
#include <cstdint>

namespace ruxa {

// Deterministic noise for the generated pictures: the same numbers on every
// machine and compiler, so the data tree can be rebuilt byte for byte. No
// library random engine or distribution is used for that reason.

// A number from 0 to 1 (exclusive) fixed by a lattice point and a seed.
double latticeValue(int x, int y, std::uint32_t seed);

// Smooth noise from 0 to 1 over the plane, one lattice cell per unit.
double valueNoise(double x, double y, std::uint32_t seed);

// Several octaves of value noise, each half as strong and twice as fine; 0 to 1.
double fractalNoise(double x, double y, std::uint32_t seed, int octaves);

// The threshold of ordered (Bayer 4 x 4) dithering at a pixel, from 0 to 1.
double ditherThreshold(int x, int y);

}  // namespace ruxa
