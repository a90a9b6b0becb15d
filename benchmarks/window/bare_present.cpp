// The floor for the window's present: the least SDL work that shows a
// changing 320 x 200 indexed frame at 4:3 in a window of the same size and
// renderer flags as the game's. Colours through a palette, the frame into a
// streaming texture, one nearest-neighbour copy into the letterboxed picture,
// a present. No game code.
//
//   bare_present SCALE [fullscreen]

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "benchmarks/window/present_timing.h"

int main(int argc, char** argv) {
  int failure = 0;
  const std::optional<present_timing::Request> request = present_timing::start("bare_present", argc, argv, failure);
  if (!request) return failure;
  const auto [scale, fullscreen] = *request;
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale, 240 * scale,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200) : nullptr;
  if (!texture) {
    std::fprintf(stderr, "bare_present: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);

  std::array<std::uint32_t, 256> colours;
  for (std::uint32_t i = 0; i < 256; ++i) colours[i] = 0xFF000000u | i << 16 | (255 - i) << 8 | (i * 7 & 255);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const int shownWidth = width * 3 <= height * 4 ? width : height * 4 / 3;
  const int shownHeight = shownWidth * 3 / 4;
  const SDL_Rect where{(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};

  present_timing::measure(fullscreen ? "bare, full screen," : "bare", scale, [&](int n) {
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) return;
    for (int y = 0; y < 200; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch);
      for (int x = 0; x < 320; ++x) row[x] = colours[(x + y + n) & 255];
    }
    SDL_UnlockTexture(texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);
  });

  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
