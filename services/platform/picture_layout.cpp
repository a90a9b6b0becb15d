/*
 * Places the 4:3 picture inside an output and picks the window's whole-number scale from the
 * desktop size.
 */
#include "services/platform/picture_layout.h"

#include <algorithm>

#include "services/platform/frame.h"

namespace ruxa {

namespace {
constexpr int shownWidth = 320, shownHeight = 240;  // the 4:3 shape

// A size that is a whole multiple of the source gives the source size, which is enlarged later;
// any other size is drawn at itself.
int drawnSize(int shown, int source) { return shown % source == 0 ? source : shown; }
}  // namespace

PictureLayout layoutPicture(int outputWidth, int outputHeight) {
  PictureLayout layout;
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  // The shapes are compared by cross-multiplying in long. For 1920 x 1080, which is wider than
  // 4:3, the height binds, giving 1440 x 1080 at x = 240.
  if (static_cast<long>(outputWidth) * shownHeight <= static_cast<long>(outputHeight) * shownWidth) {
    layout.width = outputWidth;
    layout.height = std::max(1, outputWidth * shownHeight / shownWidth);
  } else {
    layout.height = outputHeight;
    layout.width = std::max(1, outputHeight * shownWidth / shownHeight);
  }
  layout.x = (outputWidth - layout.width) / 2;
  layout.y = (outputHeight - layout.height) / 2;
  layout.drawnWidth = drawnSize(layout.width, screenWidth);
  layout.drawnHeight = drawnSize(layout.height, screenHeight);
  return layout;
}

int largestWholeScale(int desktopWidth, int desktopHeight) {
  // A 1920 x 1080 desktop gives min(6, 4) = 4.
  return std::max(1, std::min(desktopWidth / shownWidth, desktopHeight / shownHeight));
}

int fittedScale(int requested, int desktopWidth, int desktopHeight) {
  const int largest = largestWholeScale(desktopWidth, desktopHeight);
  return requested >= 1 && requested <= largest ? requested : largest;
}

}  // namespace ruxa
