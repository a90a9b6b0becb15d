#pragma once
#include <cstdint>

#include "services/platform/frame.h"

namespace ruxa {

// Numbers the pictures a display is handed. A frame's revision moves on at
// every change, but a frame drawn back to exactly the picture last handed
// over (the title menu's cursor erased and drawn again around each poll of
// the keyboard) is the picture already on screen: presenting it again costs
// a present for nothing. Frames are compared only when their revision is new.
class DistinctPictures {
 public:
  // The number of the picture `frame` shows: the last handed one's when the
  // pixels and palette are the same, else a new one.
  std::uint64_t pictureOf(const Frame& frame);
  // `frame`, last given to pictureOf, was handed over.
  void handed(const Frame& frame);

 private:
  Frame handed_;  // its pixels and palette
  bool anyHanded_ = false;
  std::uint64_t handedPicture_ = 0;
  bool anySeen_ = false;
  std::uint64_t seenRevision_ = 0;
  std::uint64_t picture_ = 0;   // the picture of seenRevision_
  std::uint64_t pictures_ = 0;  // how many numbers were given
};

}  // namespace ruxa
