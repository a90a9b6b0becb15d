#pragma once
#include <cstdint>

#include "services/clock/virtual_time.h"

namespace ruxa {

// Which frames are worth showing: only one that has stood unchanged for a
// millisecond of game time. The game draws in steps that the player must not
// see apart: a mask, then the picture over it; the menu's cursor erased, the
// keyboard polled, the cursor drawn again. A frame between two such steps
// stands for microseconds of game time; shown, it would be held on the
// screen for a whole refresh (a black hero, a menu without its cursor).
// Every pause of the game is a run of redraws that change nothing, so every
// frame meant to be seen stands far longer than this.
class SettledFrame {
 public:
  static constexpr VirtualTime settleTime = milliseconds(1);

  // Called at each sync with the screen's revision. A sync comes between two
  // operations, at most once per operation: the state between a mask and its
  // picture is seen by one sync at most, whatever the picture's size.
  bool settled(std::uint64_t revision, VirtualTime now) {
    if (!seen_ || revision != revision_) {
      seen_ = true;
      revision_ = revision;
      since_ = now;
      return false;
    }
    return now - since_ >= settleTime;
  }

 private:
  bool seen_ = false;
  std::uint64_t revision_ = 0;
  VirtualTime since_ = 0;  // the first sync that saw this revision
};

}  // namespace ruxa
