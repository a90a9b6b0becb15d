#pragma once
#include <cstdint>

#include "services/images/image_buffer.h"
#include "services/platform/frame.h"
#include "services/screen/put_action.h"

namespace ruxa {

// The standard palette of the 320 x 200, 256-colour mode.
const std::array<Rgb6, 256>& defaultPalette();

// Screen memory and the palette, with the picture transfers. Failures throw
// RunTimeError; costs are charged by the service layer above.
class Screen {
 public:
  static constexpr int indexRegister = 0x3C8;
  static constexpr int dataRegister = 0x3C9;

  // The machine starts showing its text screen, in the standard colours.
  Screen() { frame_.palette = defaultPalette(); }

  Frame& frame() { return frame_; }
  const Frame& frame() const { return frame_; }
  std::uint8_t pixel(int x, int y) const { return frame_.pixels[y * screenWidth + x]; }

  // Switches to 320 x 200 in 256 colours: all pixels 0, the default palette.
  void open();
  void clear();

  // Copies the rectangle between two corners (in either order) into buffer.
  // Returns the number of pixels copied.
  long getImage(int x1, int y1, int x2, int y2, ImageBuffer& buffer) const;
  // Draws the picture in buffer at (x, y). Returns the number of pixels drawn.
  long putImage(int x, int y, const ImageBuffer& buffer, PutAction action);

  void setPaletteEntry(int index, int red, int green, int blue);
  // The display's palette registers: the index, then red, green and blue in
  // turn; only the low 6 bits of a data byte count.
  void writePort(int port, int value);

 private:
  void changed() { ++frame_.revision; }

  // The last picture put: the same contents put again at the same place,
  // the screen unchanged since, change nothing (but by Xor).
  struct Put {
    std::uint64_t stamp;
    int x, y;
    PutAction action;
    std::uint64_t revision;
    bool operator==(const Put&) const = default;
  };
  Put lastPut_{};

  Frame frame_;
  int paletteIndex_ = 0;
  int paletteComponent_ = 0;
  std::uint8_t pendingRgb_[3] = {0, 0, 0};
};

}  // namespace ruxa
