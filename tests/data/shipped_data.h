#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/data_making/map_source.h"

namespace ruxa::testing {

// The data tree the game ships with and the sources it is made from.
std::filesystem::path shippedGameFolder();
std::filesystem::path assetsFolder();

std::vector<std::uint8_t> shippedBytes(const std::string& relative);

// An image file read without the tools' own reader: the header's length must
// match the file, and the block must hold the picture it announces.
struct ShippedImage {
  int width = 0;
  int height = 0;
  std::size_t blockLength = 0;
  std::vector<std::uint8_t> pixels;
  std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
std::optional<ShippedImage> shippedImage(const std::string& relative, std::string* problem);

// A shipped map, after checking that its text is exactly ten CR LF lines of
// sixteen comma-separated codes (so the game's number reader finds the same
// 160 numbers). Fails the calling test otherwise.
CellCodes shippedMap(int screen);

}  // namespace ruxa::testing
