#pragma once
#include <condition_variable>
#include <mutex>

#include "services/platform/pacer.h"

namespace ruxa {

// The machine's monotonic clock, whose sleep another thread can cut short:
// the window wakes the game's thread when a key comes, so a still game that
// sleeps long (Pacer's stillLead) still takes it at once. A wake that comes
// while nobody sleeps cuts the next sleep short instead of being lost.
class WakeableClock : public SteadyClock {
 public:
  void sleepUntil(RealTime deadline) override;
  void wake();

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wakePending_ = false;
};

}  // namespace ruxa
