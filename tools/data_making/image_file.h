#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/data_making/picture.h"

namespace ruxa {

// The bytes of an image file holding one picture exactly: the 7-byte header
// (type 0xFD, a recorded segment and offset that the game never uses, the
// block length) and the block (width x 8, height, pixels). A picture whose
// block would not fit the 16-bit length is refused by an exception.
std::vector<std::uint8_t> imageFileBytes(const Picture& picture);

// The picture of an image file's block. nullopt, with a reason, when the
// bytes are not such a file or the block is shorter than its picture.
std::optional<Picture> pictureOfImageFile(const std::vector<std::uint8_t>& bytes, std::string* error);

}  // namespace ruxa
