#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "services/platform/frame.h"
#include "services/platform/picture_layout.h"
#include "services/platform/sharp_scaling.h"

namespace ruxa {

// The game's window: the screen shown sharply at 4:3, letterboxed, in a
// window that can be resized or made full screen. Colours are looked up in
// the palette at each present, so a palette change shows on pixels already
// drawn. Throws std::runtime_error when no window can be opened.
class WindowView {
 public:
  WindowView(bool fullscreen, int scale);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  void present(const Frame& frame);
  const char* rendererName() const;
  void toggleFullscreen();

  // Whether the window lost its picture (resized, uncovered, restored) and
  // must be presented again though the frame did not change.
  bool stale() const { return stale_; }
  void windowEvent(const SDL_WindowEvent& event);

 private:
  void prepareDrawn(const PictureLayout& layout);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* source_ = nullptr;  // the screen, one texel a pixel
  SDL_Texture* drawn_ = nullptr;   // the picture drawn sharply along its fractional axes
  int drawnWidth_ = 0, drawnHeight_ = 0;
  std::vector<AxisSample> columns_, rows_;  // how drawn_ samples the screen
  std::vector<std::uint32_t> screen_, wide_;  // the screen's colours, and scratch for drawSharp
  int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's size out of full screen
  int outputWidth_ = 0, outputHeight_ = 0;      // the drawing area's size at the last present
  bool fullscreen_;
  bool stale_ = true;
};

}  // namespace ruxa
