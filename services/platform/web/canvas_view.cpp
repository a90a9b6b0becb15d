/*
 * Draws the game's 320 x 200 palette frames onto the page's canvas and sizes the canvas's CSS box
 * to fit the stage. The constructor registers window-resize and full-screen-change callbacks that
 * reach fit() through refit(). The callbacks are given this object as user data, and the
 * destructor unregisters them. show() keeps a copy of the frame, turns it into RGBA bytes, hands
 * them to the canvas, and records when the first non-black picture appears.
 */
#include "services/platform/web/canvas_view.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "services/platform/picture_layout.h"
#include "services/platform/png/indexed_png.h"

namespace ruxa {

namespace {

// Both fit() lookups go by selector: the stage is measured and the canvas is resized.
constexpr const char* canvasSelector = "#screen";
constexpr const char* stageSelector = "#stage";

// Copies the RGBA pixels onto the 320 x 200 canvas.
EM_JS(void, drawColours, (const void* rgba), {
  const canvas = document.getElementById('screen');
  if (!canvas.ruxaContext) canvas.ruxaContext = canvas.getContext('2d', {alpha: false});
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4);
  canvas.ruxaContext.putImageData(new ImageData(pixels, 320, 200), 0, 0);
});

// When the game's first picture appeared (ms since the page opened), for
// scripts/measure-web.sh.
EM_JS(void, noteFirstPicture, (), { Module.ruxaFirstPicture = performance.now(); });

// A frame where every index is 0; only such frames are skipped when timing the first picture.
bool blank(const Frame& frame) {
  for (std::uint8_t pixel : frame.pixels)
    if (pixel != 0) return false;
  return true;
}

EM_BOOL refit(int, const void*, void* view) {
  static_cast<CanvasView*>(view)->fit();
  // EM_FALSE leaves the event to the browser's own handling as well.
  return EM_FALSE;
}

}  // namespace

CanvasView::CanvasView() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                 [](int type, const EmscriptenUiEvent* e, void* view) { return refit(type, e, view); });
  emscripten_set_fullscreenchange_callback(
      EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
      [](int type, const EmscriptenFullscreenChangeEvent* e, void* view) { return refit(type, e, view); });
  fit();
  // Passing shown_ itself is allowed: show() skips copying a frame onto itself.
  show(shown_);  // black until the game draws
}

// After the game has ended the canvas keeps its size.
CanvasView::~CanvasView() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
}

void CanvasView::fit() {
  double width = 0, height = 0;
  emscripten_get_element_css_size(stageSelector, &width, &height);
  // Sizes in real pixels, so a whole multiple is whole on the screen too.
  const double ratio = emscripten_get_device_pixel_ratio();
  const int pixelsWide = static_cast<int>(width * ratio), pixelsHigh = static_cast<int>(height * ratio);
  EmscriptenFullscreenChangeEvent fullscreen{};
  emscripten_get_fullscreen_status(&fullscreen);
  PictureLayout layout = layoutPicture(pixelsWide, pixelsHigh);
  const int scale = largestWholeScale(pixelsWide, pixelsHigh);
  // In full screen, or when no whole multiple fits, the layout's own fitted size is kept.
  if (!fullscreen.isFullscreen && 320 * scale <= pixelsWide && 240 * scale <= pixelsHigh) {
    layout.width = 320 * scale;
    layout.height = 240 * scale;
  }
  emscripten_set_element_css_size(canvasSelector, layout.width / ratio, layout.height / ratio);
}

void CanvasView::show(const Frame& frame) {
  if (&frame != &shown_) shown_ = frame;
  std::array<std::uint32_t, 256> palette;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Rgb6 c = frame.palette[i];
    // Little-endian memory: red, green, blue, alpha.
    palette[i] = 0xFF000000u | std::uint32_t{widen6(c.blue)} << 16 | std::uint32_t{widen6(c.green)} << 8 | widen6(c.red);
  }
  // Each palette index becomes its RGBA colour.
  for (int i = 0; i < screenBytes; ++i) colours_[i] = palette[frame.pixels[i]];
  drawColours(colours_.data());
  // The first non-blank picture is reported only once.
  if (!drawnPicture_ && !blank(frame)) {
    drawnPicture_ = true;
    noteFirstPicture();
  }
}

}  // namespace ruxa
