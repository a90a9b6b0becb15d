#pragma once

namespace ruxa {

// Where the 320 x 200 screen goes in an output of a given size in pixels. It
// is shown at the 4:3 shape of the displays it was made for (as 320 x 240),
// as large as fits, centred between black bars. To stay sharp it is first
// enlarged by whole numbers to `scaledWidth` x `scaledHeight` (each pixel a
// block of equal size) and only that is fitted to the picture's rectangle.
struct PictureLayout {
  int x = 0, y = 0, width = 0, height = 0;
  int scaledWidth = 0, scaledHeight = 0;
};

PictureLayout layoutPicture(int outputWidth, int outputHeight);

// The default window: the largest whole multiple of 320 x 240 that fits the
// desktop, and never less than one.
int largestWholeScale(int desktopWidth, int desktopHeight);

// The window's scale: the one asked for (--scale) when its window fits the
// desktop, else (and without a request, 0) the largest that fits.
int fittedScale(int requested, int desktopWidth, int desktopHeight);

}  // namespace ruxa
