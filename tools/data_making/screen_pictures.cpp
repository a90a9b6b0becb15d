/*
 * Renders the game's screen and pictures into indexed PNG pictures. screenPicture takes a Screen's
 * frame with the loaded palette, and iconPicture draws a fixed scene on a fresh Screen and samples
 * a square of it. contactSheet tiles pictures of one size into a grid.
 */
#include "tools/data_making/screen_pictures.h"

#include <stdexcept>
#include <string>

namespace ruxa {

IndexedPicture screenPicture(const Screen& screen, const Colours& colours) {
  Frame frame = screen.frame();
  for (int i = 0; i < 256; ++i)
    frame.palette[i] = {sixBits(colours[i].red), sixBits(colours[i].green), sixBits(colours[i].blue)};
  return pictureOfFrame(frame);
}

IndexedPicture iconPicture(const GamePictures& pictures, int size) {
  if (size < 1 || size > 1024) throw std::invalid_argument("an icon is 1 to 1024 pixels square");
  // The scene's corner on the screen: below the crater, where the lava
  // streams light the sky behind the hero even at 16 pixels.
  constexpr int left = 64, top = 62, scene = 32;
  Screen screen;
  screen.open();
  screen.putImage(0, 0, pictures.backLeft, PutAction::Copy);
  screen.putImage(left - 4, top + 24, pictures.tile1, PutAction::Copy);
  screen.putImage(left + 16, top + 24, pictures.tile1, PutAction::Copy);
  // The mask goes first with And to clear the hero's outline, and then Or fills it with the hero.
  // In the other order the And would zero the hero's pixels.
  screen.putImage(left + 6, top + 4, pictures.maskRight1, PutAction::And);
  screen.putImage(left + 6, top + 4, pictures.heroRight1, PutAction::Or);
  const IndexedPicture whole = screenPicture(screen, pictures.colours);

  IndexedPicture icon;
  icon.width = icon.height = size;
  icon.palette = whole.palette;
  icon.pixels.resize(static_cast<std::size_t>(size) * size);
  // Nearest-pixel sampling of the 32-pixel square uses source column left + x * 32 / size. Size 16
  // takes every second pixel, and size 64 shows each pixel twice.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      icon.pixels[static_cast<std::size_t>(y) * size + x] =
          whole.pixels[static_cast<std::size_t>(top + y * scene / size) * whole.width + left + x * scene / size];
  return icon;
}

IndexedPicture contactSheet(const std::vector<IndexedPicture>& pictures, int across, int gap) {
  if (pictures.empty()) throw std::invalid_argument("a contact sheet needs pictures");
  const int w = pictures.front().width, h = pictures.front().height;
  // Rows are rounded up, so 5 pictures 3 across make 2 rows; across must be at least 1.
  const int down = (static_cast<int>(pictures.size()) + across - 1) / across;
  IndexedPicture sheet;
  sheet.width = across * w + (across - 1) * gap;
  sheet.height = down * h + (down - 1) * gap;
  sheet.palette = pictures.front().palette;
  // Gaps and the empty cells of the last row stay colour 0.
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, 0);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int left = static_cast<int>(i % across) * (w + gap), top = static_cast<int>(i / across) * (h + gap);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        sheet.pixels[static_cast<std::size_t>(top + y) * sheet.width + left + x] =
            pictures[i].pixels[static_cast<std::size_t>(y) * w + x];
  }
  return sheet;
}

}  // namespace ruxa
