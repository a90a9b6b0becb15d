#pragma once

namespace ruxa {

// Where the 320 x 200 screen goes in an output of a given size in pixels. It
// is shown at the 4:3 shape of the displays it was made for (as 320 x 240),
// as large as fits, centred between black bars. An axis the picture fills by
// a whole multiple of the screen is enlarged when drawn into the window, by
// nearest pixel; an axis it does not is drawn sharply at its full size first
// (services/platform/sharp_scaling.h). `drawnWidth` x `drawnHeight` is the
// size of that drawing: 320 x 200 when both axes are whole.
struct PictureLayout {
  int x = 0, y = 0, width = 0, height = 0;
  int drawnWidth = 0, drawnHeight = 0;
};

PictureLayout layoutPicture(int outputWidth, int outputHeight);

// The default window: the largest whole multiple of 320 x 240 that fits the
// desktop, and never less than one.
int largestWholeScale(int desktopWidth, int desktopHeight);

// The window's scale: the one asked for (--scale) when its window fits the
// desktop, else (and without a request, 0) the largest that fits.
int fittedScale(int requested, int desktopWidth, int desktopHeight);

}  // namespace ruxa
