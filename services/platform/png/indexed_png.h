#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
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
  std::vector<std::uint8_t> alpha;                   // tRNS entries (may be shorter than the palette)
};

// Writes an 8-bit indexed PNG. Returns an error text, or "" on success.
std::string writeIndexedPng(const std::filesystem::path& path, const IndexedPicture& picture);

// Reads an indexed PNG (palette colour type, bit depth up to 8, expanded to one
// byte per pixel). Returns nullopt and sets the error text when it cannot.
std::optional<IndexedPicture> readIndexedPng(const std::filesystem::path& path, std::string* error);

// A 6-bit component as 8 bits: round(v x 255 / 63).
constexpr std::uint8_t widen6(std::uint8_t v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

// The screen as the player sees it, as an indexed picture with its palette.
IndexedPicture pictureOfFrame(const Frame& frame);

}  // namespace ruxa
