#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ruxa {

// A block of 16-bit little-endian words holding one picture: word 0 the width
// in bits (pixels x 8), word 1 the height, then one byte per pixel, row by row.
// Kept as bytes, since pictures are read and written byte by byte.
class ImageBuffer {
 public:
  ImageBuffer() = default;
  explicit ImageBuffer(std::size_t words) : bytes_(2 * words, 0) {}

  std::size_t sizeInBytes() const { return bytes_.size(); }
  std::uint8_t* bytes() { return bytes_.data(); }
  const std::uint8_t* bytes() const { return bytes_.data(); }

  // Words past the end read as 0, so a tiny buffer is an empty picture.
  std::uint16_t word(std::size_t index) const {
    if (2 * index + 1 >= bytes_.size()) return 0;
    return static_cast<std::uint16_t>(bytes_[2 * index] | (bytes_[2 * index + 1] << 8));
  }
  void setWord(std::size_t index, std::uint16_t value) {
    bytes_[2 * index] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[2 * index + 1] = static_cast<std::uint8_t>(value >> 8);
  }

  int width() const { return word(0) / 8; }  // the width field counts bits
  int height() const { return word(1); }
  const std::uint8_t* pixels() const { return bytes_.data() + 4; }
  std::uint8_t* pixels() { return bytes_.data() + 4; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace ruxa
