#pragma once
#include <SDL.h>

#include <atomic>
#include <map>
#include <optional>
#include <vector>

#include "services/platform/key_queue.h"
#include "services/platform/pacer.h"
#include "services/platform/platform.h"

namespace ruxa {

// Gamepads through SDL's game controller API, as a second keyboard: the
// D-pad and the left stick give the arrows, and a direction held repeats
// like a held key; the south face button (A on most pads) gives Up, the
// jump, in play and Enter in the title menu and the dialogs; the east
// button (B) gives Esc. Presses go into the same queue as the keyboard's.
// Pads plugged in or out while the game runs are opened and closed.
class Gamepads {
 public:
  static constexpr Sint16 stickPressed = 16000;   // about half way: the stick gives its arrow
  static constexpr Sint16 stickReleased = 8000;   // back inside this, the arrow is let go
  static constexpr RealTime repeatDelay = 500'000'000;    // as a PC keyboard:
  static constexpr RealTime repeatInterval = 40'000'000;  // 0.5 s, then 25 a second

  Gamepads() = default;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;
  ~Gamepads();

  // The presses one event makes, at real time `now`; plugs and unplugs
  // open and close pads.
  std::vector<KeyPress> handle(const SDL_Event& event, RealTime now);
  // The repeats of the held direction due by `now`.
  std::vector<KeyPress> repeats(RealTime now);
  // When the next repeat is due, if a direction is held.
  std::optional<RealTime> nextRepeat() const;

  // What the game is reading keys for; set by the game's thread.
  void setContext(KeyContext context) { context_.store(context); }

 private:
  enum class Source { None, Pad, Stick };
  std::vector<KeyPress> hold(KeyPress arrow, Source source, RealTime now);
  void release(Source source, std::optional<KeyPress> arrow = std::nullopt);
  std::vector<KeyPress> stickMoved(RealTime now);

  std::atomic<KeyContext> context_{KeyContext::Menu};
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  Sint16 stickX_ = 0, stickY_ = 0;
  std::optional<KeyPress> stickArrow_;
  // The direction that repeats: the last one pressed, as on a keyboard.
  std::optional<KeyPress> held_;
  Source heldBy_ = Source::None;
  RealTime nextRepeat_ = 0;
};

}  // namespace ruxa
