#pragma once
#include "services/platform/pacer.h"

namespace ruxa {

// The browser's clock for the pacer. Sleeping gives the page back to the
// browser until the deadline (Asyncify unwinds the game's stack and winds it
// up again), so keys, resizes and drawing happen while the game waits.
class BrowserClock : public RealClock {
 public:
  RealTime now() override;
  void sleepUntil(RealTime deadline) override;

  // Gives the page to the browser for a moment when the game has not slept
  // for `longest`: a game that runs behind (a slow machine, a fast replay)
  // never sleeps, and the page would freeze.
  void yieldAfter(RealTime longest);

 private:
  RealTime lastYield_ = 0;
};

}  // namespace ruxa
