/*
 * Reads the shipped data tree for the tests: a file's raw bytes, an image whose header is checked
 * against the file, and a map checked as ten CR LF rows of sixteen single-digit codes. Both
 * checkers go through shippedBytes, so a missing file shows up as no bytes.
 */
#include "shipped_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace ruxa::testing {

std::filesystem::path shippedGameFolder() { return RUXA_DATA; }
std::filesystem::path assetsFolder() { return std::filesystem::path(RUXA_DATA).parent_path() / "assets"; }

std::vector<std::uint8_t> shippedBytes(const std::string& relative) {
  std::ifstream in(shippedGameFolder() / relative, std::ios::binary);
  // A file that cannot be opened reads as an empty vector rather than an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<ShippedImage> shippedImage(const std::string& relative, std::string* problem) {
  const std::vector<std::uint8_t> bytes = shippedBytes(relative);
  // Little-endian 16-bit word at byte `at`.
  const auto word = [&](std::size_t at) { return static_cast<std::size_t>(bytes[at] | (bytes[at + 1] << 8)); };
  if (bytes.size() < 11) {
    *problem = "missing or shorter than a header";
    return std::nullopt;
  }
  ShippedImage image;
  image.blockLength = word(5);
  image.width = static_cast<int>(word(7) / 8);
  image.height = static_cast<int>(word(9));
  // The block starts at byte 7, and its first four bytes are the words at 7 and 9, so pixels start
  // at 11. Example: 20 x 20 means word(7) is 160, the block is at least 404 bytes, and the file at
  // least 411.
  if (bytes.size() != 7 + image.blockLength) {
    *problem = "the header's length does not match the file";
  } else if (word(7) % 8 != 0 || image.width == 0 || image.height == 0) {
    *problem = "no picture in the block";
  } else if (4 + static_cast<std::size_t>(image.width) * image.height > image.blockLength) {
    *problem = "the block is shorter than its picture";
  } else {
    image.pixels.assign(bytes.begin() + 11, bytes.begin() + 11 + image.width * image.height);
    return image;
  }
  return std::nullopt;
}

CellCodes shippedMap(int screen) {
  const std::string name = "ruxa/map/map" + std::to_string(screen) + "-1.map";
  const std::vector<std::uint8_t> bytes = shippedBytes(name);
  const std::string text(bytes.begin(), bytes.end());
  CellCodes cells;
  std::size_t at = 0;
  for (int row = 0; row < mapRows; ++row) {
    const std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << name << " row " << row << " has no CR LF";
    if (end == std::string::npos) return cells;
    const std::string line = text.substr(at, end - at);
    EXPECT_EQ(line.size(), 31u) << name << " row " << row << ": 16 one-digit codes and 15 commas";
    // The size bound keeps a short line from being read past its end after the length check above
    // has already failed.
    for (int column = 0; column < mapColumns && 2 * column < static_cast<int>(line.size()); ++column) {
      const char code = line[2 * column];
      EXPECT_TRUE(code >= '0' && code <= '9') << name << " row " << row;
      if (column > 0) {
        EXPECT_EQ(line[2 * column - 1], ',') << name << " row " << row;
      }
      cells.at(row, column) = code - '0';
    }
    at = end + 2;
  }
  // Any bytes after the tenth CR LF fail the test.
  EXPECT_EQ(at, text.size()) << name << " holds more than ten lines";
  return cells;
}

}  // namespace ruxa::testing
