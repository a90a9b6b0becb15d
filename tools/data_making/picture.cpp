/*
 * Geometric helpers over Picture and MaskedPicture: mirroring, cutting out columns, and laying a
 * masked part over a masked target.
 */
#include "tools/data_making/picture.h"

namespace ruxa {

Picture mirrored(const Picture& picture) {
  Picture out(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) out.at(picture.width - 1 - x, y) = picture.at(x, y);
  return out;
}

MaskedPicture mirrored(const MaskedPicture& masked) { return {mirrored(masked.picture), mirrored(masked.mask)}; }

Picture columns(const Picture& picture, int x, int w) {
  Picture out(w, picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int c = 0; c < w; ++c) out.at(c, y) = picture.at(x + c, y);
  return out;
}

void placeOver(MaskedPicture& target, const MaskedPicture& part, int x, int y) {
  for (int r = 0; r < part.picture.height; ++r)
    for (int c = 0; c < part.picture.width; ++c) {
      // Where part shows, target is left as it was, so target's figure stays visible around part.
      if (part.mask.at(c, r) != maskCovers) continue;
      target.picture.at(x + c, y + r) = part.picture.at(c, r);
      target.mask.at(x + c, y + r) = maskCovers;
    }
}

}  // namespace ruxa
