/*
 * Encodes a picture into the image file format and decodes one back. All words are little-endian,
 * and the layout is: byte 0 is 0xFD; words at 1, 3 and 5 hold the segment, the offset 0 and the
 * block length; words at 7 and 9 hold width x 8 and height; the pixels start at byte 11. A 20 x 20
 * picture gives a block length of 404 and a file of 411 bytes.
 */
#include "tools/data_making/image_file.h"

#include <algorithm>
#include <stdexcept>

namespace ruxa {

namespace {

// The segment of the memory block the files were saved from on the original
// machine; recorded for the look of the format, never read back.
constexpr std::uint16_t recordedSegment = 0x9FFF;

// Low byte first, then high byte.
void putWord(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::uint16_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

}  // namespace

std::vector<std::uint8_t> imageFileBytes(const Picture& picture) {
  const long length = 4L + static_cast<long>(picture.width) * picture.height;
  // The width field must fit 16 bits, which allows a width of at most 8191, and the block length
  // must also fit 16 bits.
  if (picture.width <= 0 || picture.height <= 0 || picture.width * 8 > 0xFFFF || length > 0xFFFF)
    throw std::invalid_argument("a picture of " + std::to_string(picture.width) + " x " +
                                std::to_string(picture.height) + " does not fit an image file");
  std::vector<std::uint8_t> out{0xFD};
  putWord(out, recordedSegment);
  putWord(out, 0);
  putWord(out, static_cast<std::uint16_t>(length));
  putWord(out, static_cast<std::uint16_t>(picture.width * 8));
  putWord(out, static_cast<std::uint16_t>(picture.height));
  out.insert(out.end(), picture.pixels.begin(), picture.pixels.end());
  return out;
}

std::optional<Picture> pictureOfImageFile(const std::vector<std::uint8_t>& bytes, std::string* error) {
  const auto fail = [&](const std::string& reason) -> std::optional<Picture> {
    if (error) *error = reason;
    return std::nullopt;
  };
  // Seven header bytes plus the width and height words make 11.
  if (bytes.size() < 11) return fail("shorter than a header and a picture's two words");
  const std::size_t length = wordAt(bytes, 5);
  // Bytes past the end of the block are ignored. Only a file that ends short of the block fails.
  if (bytes.size() < 7 + length) return fail("the file ends inside its block");
  if (length < 4) return fail("the block holds no picture");
  const int widthField = wordAt(bytes, 7);
  if (widthField % 8 != 0) return fail("the width field is not a multiple of 8");
  // The height is taken straight from its word. A zero width or height leaves no pixels and fails
  // on the next line.
  Picture picture(widthField / 8, wordAt(bytes, 9));
  if (picture.pixels.empty()) return fail("the picture is empty");
  // The block length covers the two words and the pixels, so the 4 is added back before comparing.
  if (4 + picture.pixels.size() > length) return fail("the block is shorter than its picture");
  std::copy_n(bytes.begin() + 11, picture.pixels.size(), picture.pixels.begin());
  return picture;
}

}  // namespace ruxa
