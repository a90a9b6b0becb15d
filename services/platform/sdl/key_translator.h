#pragma once
#include <SDL.h>

#include <vector>

#include "services/platform/key_queue.h"

namespace ruxa {

// Turns the window's keyboard events into the presses of the PC keyboard.
// The rules themselves are in services/platform/keys/pc_keyboard.h.
// Keys without a character (arrows, F keys, Ctrl and Alt combinations) are
// read from the physical key, whatever the layout; characters come from the
// layout's text events, so an AZERTY keyboard types é, è, à, ç and ù. A key
// that gives a press of its own swallows the text event that may come right
// after it, so no press is queued twice; text that comes alone (an input
// method, a dead key's result) is typed.
class KeyTranslator {
 public:
  struct Result {
    std::vector<KeyPress> presses;
    bool toggleFullscreen = false;  // Alt+Enter belongs to the window
  };

  Result translate(const SDL_Event& event);

 private:
  Result keyDown(const SDL_KeyboardEvent& key);
  Result text(const char* utf8);

  bool swallowText_ = false;
};

}  // namespace ruxa
