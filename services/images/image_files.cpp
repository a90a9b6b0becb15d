#include "services/images/image_files.h"

#include <fcntl.h>

#include <array>
#include <new>
#include <string>

#include "services/errors/run_time_error.h"

namespace ruxa {

ImageBuffer createImageBuffer(int n) {
  if (n < 0 || 2L * (n + 1L) > 65536) raise(errors::subscriptOutOfRange, "createImageBuffer");
  try {
    return ImageBuffer(static_cast<std::size_t>(n) + 1);
  } catch (const std::bad_alloc&) {
    raise(errors::outOfMemory, "createImageBuffer");
  }
}

long loadImageFile(const GameFolder& folder, ImageBuffer& buffer, std::string_view path) {
  const std::string name(path);
  // A folder, a link or a FIFO is refused by the open (75).
  const HostFile file = folder.open(folder.find(name), O_RDONLY, name);

  std::array<char, 7> header{};
  if (file.readAt(0, header.data(), header.size()) < header.size()) raise(errors::badFileMode, name);
  // The type mark and the recorded segment and offset are not looked at: the
  // block always goes to the start of the buffer.
  const long length = static_cast<unsigned char>(header[5]) | (static_cast<unsigned char>(header[6]) << 8);
  if (length > static_cast<long>(buffer.sizeInBytes())) raise(errors::badFileMode, name);

  const long stored =
      static_cast<long>(file.readAt(header.size(), reinterpret_cast<char*>(buffer.bytes()), static_cast<std::size_t>(length)));
  if (stored < length) raise(errors::badFileMode, name);
  return stored;
}

}  // namespace ruxa
