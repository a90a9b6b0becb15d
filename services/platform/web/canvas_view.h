#pragma once
#include <array>
#include <cstdint>

#include "services/platform/frame.h"

namespace ruxa {

// The screen on the page's canvas ("#screen", 320 x 200), which the browser
// scales by nearest pixel at the 4:3 shape: the largest whole multiple of
// 320 x 240 that fits the page, or the largest size that fits when none does
// and in full screen. The canvas is drawn only when given a new picture.
class CanvasView {
 public:
  CanvasView();
  ~CanvasView();
  CanvasView(const CanvasView&) = delete;
  CanvasView& operator=(const CanvasView&) = delete;

  void show(const Frame& frame);
  // The picture last drawn, for the page (its tests read the frame).
  const Frame& shown() const { return shown_; }
  // Sizes the canvas to the page or the full screen.
  void fit();

 private:
  Frame shown_;
  bool drawnPicture_ = false;  // anything but the black screen yet
  std::array<std::uint32_t, screenBytes> colours_{};  // RGBA in memory order
};

}  // namespace ruxa
