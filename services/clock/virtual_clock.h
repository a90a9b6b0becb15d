#pragma once
#include <functional>
#include <utility>

#include "services/clock/virtual_time.h"

namespace ruxa {

// Counts virtual time. Every service charges its cost here; each time the
// count has moved on by `syncInterval`, the platform gets its turn (pacing,
// presenting, key delivery) through the sync hook.
class VirtualClock {
 public:
  static constexpr VirtualTime syncInterval = 1'000'000;  // 1 ms of game time

  VirtualTime now() const { return now_; }

  void charge(VirtualTime cost) {
    now_ += cost;
    if (now_ >= nextSync_) sync();
  }

  // Hands the platform its turn now, whatever time has passed.
  void sync() {
    nextSync_ = now_ + syncInterval;
    if (hook_) hook_(now_);
  }

  void setSyncHook(std::function<void(VirtualTime)> hook) { hook_ = std::move(hook); }

 private:
  VirtualTime now_ = 0;
  VirtualTime nextSync_ = 0;
  std::function<void(VirtualTime)> hook_;
};

}  // namespace ruxa
