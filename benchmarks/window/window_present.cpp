// The game's own present (WindowView), timed like bare_present: a window of
// the same scale shows a frame that changes at every present, unpaced.
//
//   window_present SCALE [fullscreen]

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>

#include "benchmarks/window/present_timing.h"
#include "services/platform/frame.h"
#include "services/platform/sdl/window_view.h"

int main(int argc, char** argv) {
  int failure = 0;
  const std::optional<present_timing::Request> request = present_timing::start("window_present", argc, argv, failure);
  if (!request) return failure;
  const auto [scale, fullscreen] = *request;
  try {
    ruxa::WindowView view(ruxa::WindowSettings{0, 0, fullscreen, scale}, true);
    ruxa::Frame frame;
    for (int i = 0; i < 256; ++i)
      frame.palette[i] = {static_cast<std::uint8_t>(i / 4), static_cast<std::uint8_t>(63 - i / 4),
                          static_cast<std::uint8_t>(i * 7 / 4 % 64)};
    present_timing::measure(fullscreen ? "window, full screen," : "window", scale, [&](int n) {
      for (int y = 0; y < ruxa::screenHeight; ++y)
        for (int x = 0; x < ruxa::screenWidth; ++x)
          frame.pixels[y * ruxa::screenWidth + x] = static_cast<std::uint8_t>(x + y + n);
      ++frame.revision;
      view.present(frame);
    });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "window_present: %s\n", e.what());
    return 1;
  }
  SDL_Quit();
  return 0;
}
