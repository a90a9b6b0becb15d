#pragma once
#include <string_view>

#include "services/files/game_folder.h"
#include "services/images/image_buffer.h"

namespace ruxa {

// A buffer of the 16-bit words 0 to n, all zero. 9 for n < 0 or more than
// 65,536 bytes; 7 when memory runs out.
ImageBuffer createImageBuffer(int n);

// Loads an image file's block into the start of buffer: a 7-byte header
// (type, recorded segment, recorded offset, length L) and L bytes. Returns the
// number of bytes stored. A block longer than the buffer is refused with 54
// before anything is stored: a picture cut short would be drawn wrong.
long loadImageFile(const GameFolder& folder, ImageBuffer& buffer, std::string_view path);

}  // namespace ruxa
