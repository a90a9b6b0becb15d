#include "services/platform/sdl/window_view.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "services/platform/png/indexed_png.h"
#include "services/platform/sdl/window_icon.h"

namespace ruxa {

namespace {

[[noreturn]] void failed(const char* what) {
  throw std::runtime_error(std::string(what) + " : " + SDL_GetError());
}

SDL_Rect desktopBounds() {
  SDL_Rect bounds{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) SDL_GetDisplayBounds(0, &bounds);
  return bounds;
}

}  // namespace

WindowView::WindowView(const WindowSettings& start, bool scaleAsked)
    : fullscreen_(start.fullscreen), scale_(start.scale) {
  const SDL_Rect desktop = desktopBounds();
  if (start.width > 0) {
    windowedWidth_ = std::clamp(start.width, 320, std::max(320, desktop.w));
    windowedHeight_ = std::clamp(start.height, 240, std::max(240, desktop.h));
  } else {
    const int fitted = fittedScale(start.scale, desktop.w, desktop.h);
    if (scaleAsked && start.scale > 0 && fitted != start.scale)
      std::fprintf(stderr, "ruxa : --scale %d ne tient pas sur l'écran (%d × %d) : la fenêtre prend l'échelle %d\n",
                   start.scale, desktop.w, desktop.h, fitted);
    windowedWidth_ = 320 * fitted;
    windowedHeight_ = 240 * fitted;
  }
  const bool fullscreen = start.fullscreen;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Ruxa", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedWidth_, windowedHeight_,
                             flags);
  if (!window_) failed("impossible d'ouvrir la fenêtre");
  SDL_SetWindowMinimumSize(window_, 320, 240);
  if (fullscreen) SDL_ShowCursor(SDL_DISABLE);

  // No vertical sync: the pacer decides when to present, and a present that
  // waited for the screen's refresh would hold the game up.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) failed("impossible de dessiner dans la fenêtre");
  // On the window that stays: SDL may replace the first one when the
  // renderer wants another visual.
  setWindowIcon(window_);
  source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
  if (!source_) failed("impossible de créer l'image de l'écran");
  SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
}

WindowView::~WindowView() {
  if (drawn_) SDL_DestroyTexture(drawn_);
  if (source_) SDL_DestroyTexture(source_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

// A texture for the picture drawn at `width` x `height`; without one (larger
// than the renderer allows, out of memory) the screen is drawn by nearest
// pixel alone.
void WindowView::prepareDrawn(const PictureLayout& layout) {
  if (layout.drawnWidth == drawnWidth_ && layout.drawnHeight == drawnHeight_) return;
  if (drawn_) SDL_DestroyTexture(drawn_);
  drawn_ = nullptr;
  drawnWidth_ = layout.drawnWidth;
  drawnHeight_ = layout.drawnHeight;
  if (drawnWidth_ == screenWidth && drawnHeight_ == screenHeight) return;  // both axes whole: the screen as it is
  drawn_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, drawnWidth_, drawnHeight_);
  if (!drawn_) return;
  SDL_SetTextureScaleMode(drawn_, SDL_ScaleModeNearest);
  columns_ = sharpSamples(screenWidth, drawnWidth_);
  rows_ = sharpSamples(screenHeight, drawnHeight_);
}

void WindowView::present(const Frame& frame) {
  // The renderer's output size is in real pixels, also on high-density screens.
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  if (outputWidth != outputWidth_ || outputHeight != outputHeight_) {
    // Without a window manager no size event may come after a change of
    // full screen: the drawing area is set again from the real size.
    SDL_RenderSetViewport(renderer_, nullptr);
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
  }
  const PictureLayout layout = layoutPicture(outputWidth, outputHeight);
  prepareDrawn(layout);

  std::array<std::uint32_t, 256> colours;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb6 c = frame.palette[i];
    colours[i] = 0xFF000000u | widen6(c.red) << 16 | widen6(c.green) << 8 | widen6(c.blue);
  }
  SDL_Texture* texture = drawn_ ? drawn_ : source_;
  void* texels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) return;
  // Without a drawing of its own the screen goes straight into the texture.
  const bool direct = !drawn_;
  if (!direct) screen_.resize(screenBytes);
  for (int y = 0; y < screenHeight; ++y) {
    std::uint32_t* row = direct ? reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch)
                                : &screen_[static_cast<std::size_t>(y) * screenWidth];
    const std::uint8_t* pixels = &frame.pixels[y * screenWidth];
    for (int x = 0; x < screenWidth; ++x) row[x] = colours[pixels[x]];
  }
  if (!direct)
    drawSharp(screen_.data(), screenWidth, screenHeight, columns_, rows_, static_cast<std::uint32_t*>(texels),
              pitch / static_cast<int>(sizeof(std::uint32_t)), wide_);
  SDL_UnlockTexture(texture);

  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Whole axes are enlarged here, by nearest pixel; the others are drawn at
  // their full size already.
  const SDL_Rect where{layout.x, layout.y, layout.width, layout.height};
  SDL_RenderCopy(renderer_, texture, nullptr, &where);
  SDL_RenderPresent(renderer_);
  stale_ = false;
}

const char* WindowView::rendererName() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "?";
}

WindowSettings WindowView::settings() const {
  WindowSettings now{windowedWidth_, windowedHeight_, fullscreen_, scale_};
  if (!fullscreen_) SDL_GetWindowSize(window_, &now.width, &now.height);
  return now;
}

void WindowView::toggleFullscreen() {
  // Its size out of full screen, which the player may have changed.
  if (!fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  fullscreen_ = !fullscreen_;
  // Back in a window: its own size again, which no window manager may give
  // back otherwise.
  if (!fullscreen_) {
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
  stale_ = true;
}

void WindowView::windowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: stale_ = true; break;
    default: break;
  }
}

}  // namespace ruxa
