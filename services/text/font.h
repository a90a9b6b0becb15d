#pragma once
#include <array>
#include <cstdint>

namespace ruxa {

// One character of the 8 x 8 font: eight rows from the top, the leftmost pixel
// of a row in its highest bit.
using Glyph = std::array<std::uint8_t, 8>;

// The glyph of a code page 437 code.
const Glyph& glyph(std::uint8_t code);

}  // namespace ruxa
