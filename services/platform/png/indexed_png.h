#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "services/platform/frame.h"

namespace ruxa {

// An 8-bit indexed picture as PNG files hold it, through libpng.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;                  // width x height palette indices
  std::vector<std::array<std::uint8_t, 3>> palette;  // 8-bit components
  std::vector<std::uint8_t> alpha;                   // per palette entry; past its end entries are opaque
};

// Writes an 8-bit indexed PNG. Returns an error text, or "" on success.
std::string writeIndexedPng(const std::filesystem::path& path, const IndexedPicture& picture);

// The largest picture read: an image file holds at most 65,531 pixels and the
// screen 64,000, so nothing the game draws is larger. A header claiming more
// is refused before any memory is taken for its pixels.
constexpr std::uint64_t maxPngPixels = 65536;
// Far above what 65,536 pixels take even stored uncompressed with every
// optional chunk, so only a file that cannot be a picture of the game is refused.
constexpr std::uintmax_t maxPngFileBytes = 4 * 1024 * 1024;

// Reads an indexed PNG (palette colour type, any bit depth or interlacing,
// expanded to one byte per pixel, indices as the file holds them). Returns
// nullopt and sets the error text when it cannot: not a PNG, damaged or cut
// short, another colour type, or larger than maxPngPixels.
std::optional<IndexedPicture> readIndexedPng(const std::filesystem::path& path, std::string* error);
std::optional<IndexedPicture> readIndexedPngBytes(std::span<const std::uint8_t> bytes, std::string* error);

// A 6-bit component as 8 bits: round(v x 255 / 63).
constexpr std::uint8_t widen6(std::uint8_t v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

// The screen as the player sees it, as an indexed picture with its palette.
IndexedPicture pictureOfFrame(const Frame& frame);

}  // namespace ruxa
