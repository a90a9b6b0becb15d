#include "services/platform/sdl/wakeable_clock.h"

#include <chrono>

namespace ruxa {

// The steady clock is the monotonic one, and waiting to a time point of it
// waits to an absolute deadline, as clock_nanosleep does.
void WakeableClock::sleepUntil(RealTime deadline) {
  const std::chrono::steady_clock::time_point until{std::chrono::nanoseconds(deadline)};
  std::unique_lock lock(mutex_);
  woken_.wait_until(lock, until, [this] { return wakePending_; });
  wakePending_ = false;
}

void WakeableClock::wake() {
  {
    std::lock_guard lock(mutex_);
    wakePending_ = true;
  }
  woken_.notify_one();
}

}  // namespace ruxa
