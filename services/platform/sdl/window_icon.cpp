/*
 * Decodes the game's built-in indexed PNG and copies it into a 32-bit ARGB SDL surface that
 * becomes the window's icon. If decoding or surface creation fails, it returns early and leaves
 * the window's icon as it was.
 */
#include "services/platform/sdl/window_icon.h"

#include <array>
#include <string>

#include "services/platform/png/indexed_png.h"

namespace ruxa {

void setWindowIcon(SDL_Window* window) {
  std::string error;
  const std::optional<IndexedPicture> icon = readIndexedPngBytes(windowIconPng(), &error);
  if (!icon) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, icon->width, icon->height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  for (int y = 0; y < icon->height; ++y) {
    // Rows are found through the surface's pitch, which may be wider than width times four bytes.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < icon->width; ++x) {
      const std::uint8_t index = icon->pixels[static_cast<std::size_t>(y) * icon->width + x];
      // An index past the palette draws black.
      const std::array<std::uint8_t, 3> rgb = index < icon->palette.size() ? icon->palette[index] : std::array<std::uint8_t, 3>{};
      // An index past the alpha table is fully opaque, so a picture without transparency stays
      // solid.
      const Uint32 alpha = index < icon->alpha.size() ? icon->alpha[index] : 255;
      row[x] = alpha << 24 | Uint32{rgb[0]} << 16 | Uint32{rgb[1]} << 8 | rgb[2];
    }
  }
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace ruxa
