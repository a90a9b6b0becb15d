#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "services/platform/frame.h"
#include "services/platform/picture_layout.h"
#include "services/platform/sharp_scaling.h"
#include "services/platform/window_settings.h"

namespace ruxa {

// The game's window: the screen shown sharply at 4:3, letterboxed, in a
// window that can be resized or made full screen. Colours are looked up in
// the palette at each present, so a palette change shows on pixels already
// drawn. Throws std::runtime_error when no window can be opened.
class WindowView {
 public:
  // Opens the window as `start` says: its size, else its scale, else the
  // largest whole scale that fits; a size or scale larger than the desktop
  // is brought down to fit (with a line on stderr for a scale the player
  // asked for on the command line, `scaleAsked`).
  WindowView(const WindowSettings& start, bool scaleAsked);
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  void present(const Frame& frame);
  const char* rendererName() const;
  SDL_Window* window() const { return window_; }
  void toggleFullscreen();
  // The window as it is now, to be remembered.
  WindowSettings settings() const;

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
  int scale_ = 0;  // the scale asked for (command line or settings); 0: none
  bool stale_ = true;
};

}  // namespace ruxa
