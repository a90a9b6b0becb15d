#pragma once
#include <optional>
#include <string>

#include "services/clock/virtual_clock.h"
#include "services/platform/key_queue.h"
#include "services/platform/platform.h"

namespace ruxa {

// The keyboard as the game polls it. The platform fills the queue; readKey
// takes at most one press per call and never waits.
class Keyboard {
 public:
  Keyboard(VirtualClock& clock, KeyInput& input) : clock_(clock), input_(input) {}

  KeyQueue& queue() { return queue_; }

  // "" when no press waits; one character; or the character 0 and a scan code.
  // Presses that give neither are dropped.
  std::string readKey();

  // One poll as readKey makes it, giving the press itself: the line editor
  // needs the scan code of keys that also have a character. Empty when no
  // press waits.
  std::optional<KeyPress> nextPress();

 private:
  VirtualClock& clock_;
  KeyInput& input_;
  KeyQueue queue_;
  VirtualTime quietUntil_ = 0;  // collect gives nothing before then
};

}  // namespace ruxa
