/*
 * Gives each frame revision a picture number once, reusing the last handed picture's number when
 * the pixels and palette match.
 */
#include "services/platform/distinct_pictures.h"

namespace ruxa {

std::uint64_t DistinctPictures::pictureOf(const Frame& frame) {
  if (anySeen_ && frame.revision == seenRevision_) return picture_;
  anySeen_ = true;
  seenRevision_ = frame.revision;
  const bool same = anyHanded_ && frame.pixels == handed_.pixels && frame.palette == handed_.palette;
  picture_ = same ? handedPicture_ : ++pictures_;
  return picture_;
}

void DistinctPictures::handed(const Frame& frame) {
  handed_.pixels = frame.pixels;
  handed_.palette = frame.palette;
  anyHanded_ = true;
  // The frame was last given to pictureOf, so this takes the number already cached for its
  // revision.
  handedPicture_ = pictureOf(frame);
}

}  // namespace ruxa
