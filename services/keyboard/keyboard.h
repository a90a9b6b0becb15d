#pragma once
#include <optional>
#include <string>

#include "services/clock/virtual_clock.h"
#include "services/platform/key_queue.h"

namespace ruxa {

// The keyboard as the game polls it. The platform fills the queue; readKey
// takes at most one press per call and never waits.
class Keyboard {
 public:
  explicit Keyboard(VirtualClock& clock) : clock_(clock) {}

  KeyQueue& queue() { return queue_; }

  // "" when no press waits; one character; or the character 0 and a scan code.
  // Presses that give neither are dropped.
  std::string readKey();

  // One poll as readKey makes it, giving the press itself: the line editor
  // needs the scan code of keys that also have a character. Empty when no
  // press waits.
  std::optional<KeyPress> nextPress();

  // A run with a time limit stops at the first poll that reaches it.
  void stopAt(VirtualTime limit) { stopAt_ = limit; }
  // Ends the run when its time limit has come (a wait outside the polls,
  // such as the companion's, looks here).
  void checkTimeLimit() const;

 private:
  VirtualClock& clock_;
  KeyQueue queue_;
  std::optional<VirtualTime> stopAt_;
};

// The status with which a run stopped by its time limit ends.
constexpr int timeLimitStatus = 124;

}  // namespace ruxa
