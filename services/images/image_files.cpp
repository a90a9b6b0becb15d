#include "services/images/image_files.h"

#include <array>
#include <filesystem>
#include <fstream>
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
  const std::filesystem::path hostPath = folder.locateExisting(name);
  // A folder opens on this host but cannot be read as a file.
  std::error_code kindError;
  if (std::filesystem::is_directory(hostPath, kindError)) raise(errors::pathFileAccessError, name);
  std::ifstream file(hostPath, std::ios::binary);
  if (!file) raise(errors::pathFileAccessError, name);

  std::array<char, 7> header{};
  file.read(header.data(), header.size());
  if (file.gcount() < 7) raise(errors::badFileMode, name);
  // The type mark and the recorded segment and offset are not looked at: the
  // block always goes to the start of the buffer.
  const long length = static_cast<unsigned char>(header[5]) | (static_cast<unsigned char>(header[6]) << 8);
  if (length > static_cast<long>(buffer.sizeInBytes())) raise(errors::badFileMode, name);

  file.read(reinterpret_cast<char*>(buffer.bytes()), length);
  const long stored = static_cast<long>(file.gcount());
  if (stored < length) raise(errors::badFileMode, name);
  return stored;
}

}  // namespace ruxa
