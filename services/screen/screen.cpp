#include "services/screen/screen.h"

#include <algorithm>
#include <cstring>

#include "services/errors/run_time_error.h"

namespace ruxa {

namespace {

// Combines the pixels from column c on, as many at a time as a Word holds,
// while a whole Word fits in the row. Returns the first column left over.
template <class Word, class Combine>
long combineWords(std::uint8_t* screen, const std::uint8_t* picture, long c, long w, Combine combine,
                  std::uint64_t& differs) {
  for (; c + static_cast<long>(sizeof(Word)) <= w; c += sizeof(Word)) {
    Word s, p;
    std::memcpy(&s, screen + c, sizeof(Word));
    std::memcpy(&p, picture + c, sizeof(Word));
    const auto value = static_cast<Word>(combine(s, p));
    differs |= value ^ s;
    std::memcpy(screen + c, &value, sizeof(Word));
  }
  return c;
}

// Every pixel of a w x h rectangle of screen memory becomes combine(s, p).
// The actions are bitwise, so eight pixels are combined at once as one
// 64-bit word: putImage runs thousands of times for every pause of the
// game. Returns whether any pixel changed.
template <class Combine>
bool combineRows(std::uint8_t* screen, const std::uint8_t* picture, long w, long h, Combine combine) {
  std::uint64_t differs = 0;
  for (long r = 0; r < h; ++r, screen += screenWidth, picture += w) {
    long c = combineWords<std::uint64_t>(screen, picture, 0, w, combine, differs);
    c = combineWords<std::uint32_t>(screen, picture, c, w, combine, differs);
    combineWords<std::uint8_t>(screen, picture, c, w, combine, differs);
  }
  return differs != 0;
}

}  // namespace

void Screen::open() {
  frame_.pixels.fill(0);
  frame_.palette = defaultPalette();
  paletteIndex_ = 0;
  paletteComponent_ = 0;
  changed();
}

void Screen::clear() {
  // Nothing new to show when the screen is already clear.
  if (std::all_of(frame_.pixels.begin(), frame_.pixels.end(), [](std::uint8_t p) { return p == 0; })) return;
  frame_.pixels.fill(0);
  changed();
}

long Screen::getImage(int x1, int y1, int x2, int y2, ImageBuffer& buffer) const {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const long w = static_cast<long>(right) - left + 1, h = static_cast<long>(bottom) - top + 1;
  // Each side is compared first, so that corners far apart cannot overflow the product.
  const long room = static_cast<long>(buffer.sizeInBytes()) - 4;
  if (w > room || h > room || w * h > room) raise(ErrorSource::Drawing, errors::illegalFunctionCall, "getImage");
  buffer.setWord(0, static_cast<std::uint16_t>(w * 8));
  buffer.setWord(1, static_cast<std::uint16_t>(h));
  std::uint8_t* out = buffer.pixels();
  for (long r = 0; r < h; ++r) {
    // Read by offset alone: a column past an edge takes its pixel from the
    // neighbouring row. Offsets off the screen's memory read as 0.
    const long rowStart = (top + r) * screenWidth + left;
    if (rowStart >= 0 && rowStart + w <= screenBytes) {  // the usual case, in one piece
      std::memcpy(out, frame_.pixels.data() + rowStart, w);
      out += w;
      continue;
    }
    for (long c = 0; c < w; ++c) {
      const long offset = rowStart + c;
      *out++ = (offset >= 0 && offset < screenBytes) ? frame_.pixels[offset] : 0;
    }
  }
  return w * h;
}

long Screen::putImage(int x, int y, const ImageBuffer& buffer, PutAction action) {
  if (buffer.sizeInBytes() < 4) raise(ErrorSource::Drawing, errors::illegalFunctionCall, "putImage");
  const long w = buffer.width(), h = buffer.height();
  if (w == 0 || h == 0 || x < 0 || y < 0 || x + w - 1 > screenWidth - 1 || y + h - 1 > screenHeight - 1)
    raise(ErrorSource::Drawing, errors::illegalFunctionCall, "putImage");
  // A buffer shorter than its header says is refused like an empty picture.
  if (4 + w * h > static_cast<long>(buffer.sizeInBytes())) raise(ErrorSource::Drawing, errors::illegalFunctionCall, "putImage");

  // The game's clock puts the hero's picture in place a hundred times over:
  // only the first can change a pixel.
  const Put put{buffer.stamp(), x, y, action, frame_.revision};
  if (put == lastPut_ && action != PutAction::Xor) return w * h;

  std::uint8_t* at = frame_.pixels.data() + y * screenWidth + x;
  const std::uint8_t* picture = buffer.pixels();
  bool anyChange = false;
  switch (action) {
    case PutAction::Or: anyChange = combineRows(at, picture, w, h, [](auto s, auto p) { return s | p; }); break;
    case PutAction::And: anyChange = combineRows(at, picture, w, h, [](auto s, auto p) { return s & p; }); break;
    case PutAction::Inverse: anyChange = combineRows(at, picture, w, h, [](auto, auto p) { return ~p; }); break;
    case PutAction::Xor: anyChange = combineRows(at, picture, w, h, [](auto s, auto p) { return s ^ p; }); break;
    case PutAction::Copy:
    default: anyChange = combineRows(at, picture, w, h, [](auto, auto p) { return p; }); break;
  }
  if (anyChange) changed();
  lastPut_ = put;
  lastPut_.revision = frame_.revision;
  return w * h;
}

void Screen::setPaletteEntry(int index, int red, int green, int blue) {
  writePort(indexRegister, index);
  writePort(dataRegister, red);
  writePort(dataRegister, green);
  writePort(dataRegister, blue);
}

void Screen::writePort(int port, int value) {
  if (port == indexRegister) {
    paletteIndex_ = value & 0xFF;
    paletteComponent_ = 0;
  } else if (port == dataRegister) {
    pendingRgb_[paletteComponent_++] = static_cast<std::uint8_t>(value & 0x3F);
    if (paletteComponent_ == 3) {
      const Rgb6 colour{pendingRgb_[0], pendingRgb_[1], pendingRgb_[2]};
      if (frame_.palette[paletteIndex_] != colour) {
        frame_.palette[paletteIndex_] = colour;
        changed();
      }
      paletteComponent_ = 0;
      paletteIndex_ = (paletteIndex_ + 1) & 0xFF;  // the index register moves on
    }
  }
}

}  // namespace ruxa
