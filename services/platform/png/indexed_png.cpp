#include "services/platform/png/indexed_png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace ruxa {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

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
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) return "wrong pixel count";
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return "cannot create " + path.string();

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return "libpng could not start";
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "libpng failed to write " + path.string();
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  for (const auto& c : picture.palette) colours.push_back({c[0], c[1], c[2]});
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  if (!picture.alpha.empty()) {
    png_set_tRNS(png, info, picture.alpha.data(), static_cast<int>(picture.alpha.size()), nullptr);
  }
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    png_write_row(png, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) return "cannot write " + path.string();
  return {};
}

std::optional<IndexedPicture> readIndexedPng(const std::filesystem::path& path, std::string* error) {
  const auto fail = [&](std::string message) -> std::optional<IndexedPicture> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return fail("cannot open " + path.string());

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return fail("libpng could not start");
  }
  IndexedPicture picture;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return fail(path.string() + " is not a readable PNG");
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    return fail(path.string() + " is not an indexed (palette) PNG");
  }
  if (png_get_bit_depth(png, info) < 8) png_set_packing(png);  // one byte per pixel
  if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);

  picture.width = static_cast<int>(png_get_image_width(png, info));
  picture.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count; ++i) picture.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  if (png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_get_tRNS(png, info, &alpha, &alphaCount, nullptr);
    picture.alpha.assign(alpha, alpha + alphaCount);
  }
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  std::vector<png_bytep> rows(picture.height);
  for (int y = 0; y < picture.height; ++y) rows[y] = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return picture;
}

}  // namespace ruxa
