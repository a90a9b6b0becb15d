#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace ruxa {

struct Rgb8 {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const Rgb8&) const = default;
};

using Colours = std::array<Rgb8, 256>;

// The palette as its source names it: runs of entries ("ramps") with a name,
// each a flat colour or a blend through evenly spaced colour stops. Art
// refers to "name" (the ramp's first entry) or "name.k" (its entry k).
class PaletteSource {
 public:
  // Lines "first count name r g b [r g b ...]"; "#" starts a comment. Every
  // entry 0-255 must be set exactly once. Throws std::runtime_error naming the
  // line at fault.
  static PaletteSource parse(std::string_view text);

  const Colours& colours() const { return colours_; }

  // The entry a reference names; throws std::runtime_error for an unknown one.
  std::uint8_t index(std::string_view reference) const;
  // The ramp's entry at t from 0 (first) to 1 (last), without dithering.
  int rampSize(std::string_view name) const;
  std::uint8_t rampFirst(std::string_view name) const;

 private:
  struct Ramp {
    int first = 0;
    int count = 0;
  };
  const Ramp& ramp(std::string_view name) const;

  Colours colours_{};
  std::map<std::string, Ramp, std::less<>> ramps_;
};

// The palette file the game reads: "JASC-PAL", "0100", "256", then one line
// "r g b" per entry with exactly one blank between the numbers (the game's
// reader splits at single blanks), every line ended by CR LF.
std::string jascPalText(const Colours& colours);

// Reads such a file back, strictly: the three header lines, 256 colour lines
// of three numbers 0-255 with single blanks, CR LF line ends. Throws
// std::runtime_error naming the line at fault.
Colours readJascPal(std::string_view text);

// A component as the display takes it: round(v x 63 / 255).
constexpr std::uint8_t sixBits(std::uint8_t v) { return static_cast<std::uint8_t>((v * 126 + 255) / 510); }

}  // namespace ruxa
