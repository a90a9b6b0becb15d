#include "services/platform/png/indexed_png.h"

#include <png.h>

#include <fstream>
#include <system_error>

namespace ruxa {

// libpng reports errors by longjmp. Only its simplified interface (png_image_*)
// is used here: it catches its own longjmps inside libpng's C code, so none
// ever crosses a C++ frame, and every error comes back as a return value.

namespace {

// Frees libpng's state on every way out; png_image_free is safe to call twice.
struct ImageState {
  png_image image{};
  ImageState() { image.version = PNG_IMAGE_VERSION; }
  ~ImageState() { png_image_free(&image); }
  ImageState(const ImageState&) = delete;
  ImageState& operator=(const ImageState&) = delete;
};

std::optional<IndexedPicture> refuse(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

}  // namespace

IndexedPicture pictureOfFrame(const Frame& frame) {
  IndexedPicture picture;
  picture.width = screenWidth;
  picture.height = screenHeight;
  picture.pixels.assign(frame.pixels.begin(), frame.pixels.end());
  for (const Rgb6& c : frame.palette) picture.palette.push_back({widen6(c.red), widen6(c.green), widen6(c.blue)});
  return picture;
}

std::string writeIndexedPng(const std::filesystem::path& path, const IndexedPicture& picture) {
  if (picture.palette.empty() || picture.palette.size() > 256) return "a palette of 1 to 256 colours is needed";
  if (picture.width <= 0 || picture.height <= 0) return "a picture of at least one pixel is needed";
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) return "wrong pixel count";
  if (picture.alpha.size() > picture.palette.size()) return "more transparency entries than colours";

  ImageState state;
  png_image& image = state.image;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.colormap_entries = static_cast<png_uint_32>(picture.palette.size());
  const bool withAlpha = !picture.alpha.empty();
  image.format = withAlpha ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP;
  std::vector<std::uint8_t> colourMap;
  for (std::size_t i = 0; i < picture.palette.size(); ++i) {
    colourMap.insert(colourMap.end(), picture.palette[i].begin(), picture.palette[i].end());
    if (withAlpha) colourMap.push_back(i < picture.alpha.size() ? picture.alpha[i] : 255);
  }
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, colourMap.data()))
    return "cannot write " + path.string() + ": " + image.message;
  return {};
}

std::optional<IndexedPicture> readIndexedPngBytes(std::span<const std::uint8_t> bytes, std::string* error) {
  ImageState state;
  png_image& image = state.image;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return refuse(error, std::string("not a readable PNG (") + image.message + ")");
  if ((image.format & PNG_FORMAT_FLAG_COLORMAP) == 0) return refuse(error, "not an indexed (palette) PNG");
  // The header alone says how much memory the pixels take: check it before
  // anything is allocated or inflated.
  if (static_cast<std::uint64_t>(image.width) * image.height > maxPngPixels)
    return refuse(error, "a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                             " pixels is larger than any the game can hold (" + std::to_string(maxPngPixels) +
                             " pixels)");

  IndexedPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  // Palette images keep their indices as they are; the colour map gets the
  // palette, with each entry's alpha from tRNS (255 where it has none).
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  std::vector<std::uint8_t> colourMap(PNG_IMAGE_COLORMAP_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, colourMap.data()))
    return refuse(error, std::string("not a readable PNG (") + image.message + ")");

  for (std::size_t i = 0; i < image.colormap_entries; ++i) {
    picture.palette.push_back({colourMap[4 * i], colourMap[4 * i + 1], colourMap[4 * i + 2]});
    picture.alpha.push_back(colourMap[4 * i + 3]);
  }
  while (!picture.alpha.empty() && picture.alpha.back() == 255) picture.alpha.pop_back();
  return picture;
}

std::optional<IndexedPicture> readIndexedPng(const std::filesystem::path& path, std::string* error) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code)) return refuse(error, path.string() + " is not a file");
  const auto size = std::filesystem::file_size(path, code);
  if (code) return refuse(error, "cannot open " + path.string());
  if (size > maxPngFileBytes) return refuse(error, path.string() + " is too large for a picture the game can hold");
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(size);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) return refuse(error, "cannot read " + path.string());
  std::string reason;
  auto picture = readIndexedPngBytes(bytes, &reason);
  if (!picture) return refuse(error, path.string() + ": " + reason);
  return picture;
}

}  // namespace ruxa
