#pragma once
#include <cstddef>
#include <atomic>
#include <cstdint>
#include <vector>

namespace ruxa {

// A block of 16-bit little-endian words holding one picture: word 0 the width
// in bits (pixels x 8), word 1 the height, then one byte per pixel, row by row.
// Kept as bytes, since pictures are read and written byte by byte.
//
// Its contents carry a stamp, new at every access that may change them and
// shared only by copies of the same contents, so a screen can tell the
// picture it has just put from any other without comparing pixels. A
// pointer taken for writing is written through at once, never kept. (What
// a move leaves behind keeps the stamp, but it is empty, and an empty
// picture is refused before its stamp is looked at.)
class ImageBuffer {
 public:
  ImageBuffer() = default;
  explicit ImageBuffer(std::size_t words) : bytes_(2 * words, 0) {}

  std::size_t sizeInBytes() const { return bytes_.size(); }
  std::uint8_t* bytes() {
    restamp();
    return bytes_.data();
  }
  const std::uint8_t* bytes() const { return bytes_.data(); }
  std::uint64_t stamp() const { return stamp_; }

  // Words past the end read as 0, so a tiny buffer is an empty picture.
  std::uint16_t word(std::size_t index) const {
    if (2 * index + 1 >= bytes_.size()) return 0;
    return static_cast<std::uint16_t>(bytes_[2 * index] | (bytes_[2 * index + 1] << 8));
  }
  void setWord(std::size_t index, std::uint16_t value) {
    restamp();
    bytes_[2 * index] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[2 * index + 1] = static_cast<std::uint8_t>(value >> 8);
  }

  int width() const { return word(0) / 8; }  // the width field counts bits
  int height() const { return word(1); }
  const std::uint8_t* pixels() const { return bytes_.data() + 4; }
  std::uint8_t* pixels() {
    restamp();
    return bytes_.data() + 4;
  }

 private:
  static std::uint64_t newStamp() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }
  void restamp() { stamp_ = newStamp(); }

  std::vector<std::uint8_t> bytes_;
  std::uint64_t stamp_ = newStamp();
};

}  // namespace ruxa
