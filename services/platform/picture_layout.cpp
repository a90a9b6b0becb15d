#include "services/platform/picture_layout.h"

#include <algorithm>

#include "services/platform/frame.h"

namespace ruxa {

namespace {
constexpr int shownWidth = 320, shownHeight = 240;  // the 4:3 shape

int wholeAtLeast(int size, int unit) { return std::max(1, (size + unit - 1) / unit); }
}  // namespace

PictureLayout layoutPicture(int outputWidth, int outputHeight) {
  PictureLayout layout;
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  if (static_cast<long>(outputWidth) * shownHeight <= static_cast<long>(outputHeight) * shownWidth) {
    layout.width = outputWidth;
    layout.height = std::max(1, outputWidth * shownHeight / shownWidth);
  } else {
    layout.height = outputHeight;
    layout.width = std::max(1, outputHeight * shownWidth / shownHeight);
  }
  layout.x = (outputWidth - layout.width) / 2;
  layout.y = (outputHeight - layout.height) / 2;
  // The whole-number enlargement is the first at least as large as the
  // picture, so the last step only shrinks a little: edges stay crisp.
  layout.scaledWidth = screenWidth * wholeAtLeast(layout.width, screenWidth);
  layout.scaledHeight = screenHeight * wholeAtLeast(layout.height, screenHeight);
  return layout;
}

int largestWholeScale(int desktopWidth, int desktopHeight) {
  return std::max(1, std::min(desktopWidth / shownWidth, desktopHeight / shownHeight));
}

int fittedScale(int requested, int desktopWidth, int desktopHeight) {
  const int largest = largestWholeScale(desktopWidth, desktopHeight);
  return requested >= 1 && requested <= largest ? requested : largest;
}

}  // namespace ruxa
