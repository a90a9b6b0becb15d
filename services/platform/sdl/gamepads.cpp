/*
 * Turns SDL controller events into key presses. The d-pad and the left stick give arrows, A gives
 * Enter (or up in play), and B gives Esc. The d-pad and the stick share one held arrow, recorded
 * with its source, and the later press takes it over. repeats() sends that arrow again after
 * repeatDelay and then every repeatInterval, and nextRepeat() tells when the next one is due.
 */
#include "services/platform/sdl/gamepads.h"

#include <algorithm>
#include <cstdlib>

namespace ruxa {

namespace {

constexpr KeyPress up{0, 72}, down{0, 80}, left{0, 75}, right{0, 77}, enter{13, 28}, esc{27, 1};

std::optional<KeyPress> arrowOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return right;
    default: return std::nullopt;
  }
}

}  // namespace

Gamepads::~Gamepads() {
  for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

std::vector<KeyPress> Gamepads::handle(const SDL_Event& event, RealTime now) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // An added event names a device index but a removed one names the joystick instance id, so
      // pads are kept by instance id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return {};
    case SDL_CONTROLLERDEVICEREMOVED:
      if (const auto it = open_.find(event.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      // Any removal drops the held arrow and the stick state, whichever pad held them, so no
      // repeat outlives a lost pad.
      release(Source::Pad);
      release(Source::Stick);
      stickX_ = stickY_ = 0;
      stickArrow_.reset();
      return {};
    case SDL_CONTROLLERBUTTONDOWN:
      if (const auto arrow = arrowOfButton(event.cbutton.button)) return hold(*arrow, Source::Pad, now);
      // A and B give single presses and are never held, so they do not repeat.
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A)
        return {context_.load() == KeyContext::Play ? up : enter};
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) return {esc};
      return {};
    case SDL_CONTROLLERBUTTONUP:
      if (const auto arrow = arrowOfButton(event.cbutton.button)) release(Source::Pad, arrow);
      return {};
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = event.caxis.value;
      else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = event.caxis.value;
      else return {};
      return stickMoved(now);
    default:
      return {};
  }
}

// The stick gives the arrow of its larger lean once that passes
// `stickPressed`, and keeps it until the stick comes back inside
// `stickReleased` or the other axis passes `stickPressed`: the gaps keep a
// stick resting near an edge or a diagonal from chattering.
std::vector<KeyPress> Gamepads::stickMoved(RealTime now) {
  const int x = std::abs(static_cast<int>(stickX_)), y = std::abs(static_cast<int>(stickY_));
  const auto arrowOf = [&](bool horizontal) {
    return horizontal ? (stickX_ < 0 ? left : right) : (stickY_ < 0 ? up : down);
  };
  std::optional<KeyPress> wanted;
  if (stickArrow_) {
    const bool horizontal = *stickArrow_ == left || *stickArrow_ == right;
    const int own = horizontal ? x : y, other = horizontal ? y : x;
    // The current arrow stays while the stick leans the same way, at least stickReleased along its
    // axis, with the other axis below stickPressed.
    if (arrowOf(horizontal) == *stickArrow_ && own >= stickReleased && other < stickPressed) wanted = stickArrow_;
  }
  // Otherwise the larger lean wins once it passes stickPressed, and an equal lean picks
  // horizontal.
  if (!wanted && std::max(x, y) >= stickPressed) wanted = arrowOf(x >= y);
  if (wanted == stickArrow_) return {};
  // This drops the held arrow only if the stick still holds it, so a d-pad press made since keeps
  // its arrow.
  release(Source::Stick, stickArrow_);
  stickArrow_ = wanted;
  if (!wanted) return {};
  return hold(*wanted, Source::Stick, now);
}

std::vector<KeyPress> Gamepads::hold(KeyPress arrow, Source source, RealTime now) {
  held_ = arrow;
  heldBy_ = source;
  nextRepeat_ = now + repeatDelay;
  return {arrow};
}

void Gamepads::release(Source source, std::optional<KeyPress> arrow) {
  // Pressing d-pad left, then right, then letting go of left keeps right held.
  if (heldBy_ != source || (arrow && held_ != arrow)) return;
  held_.reset();
  heldBy_ = Source::None;
}

std::vector<KeyPress> Gamepads::repeats(RealTime now) {
  std::vector<KeyPress> presses;
  // A window that woke late gives at most one repeat, as a keyboard would not
  // have typed faster than its rate either.
  if (held_ && now >= nextRepeat_) {
    presses.push_back(*held_);
    nextRepeat_ += repeatInterval;
    // With an interval of 30, a repeat due at 100 and a wake at 200 send one press and move the
    // next to 230 rather than 130.
    if (nextRepeat_ <= now) nextRepeat_ = now + repeatInterval;
  }
  return presses;
}

std::optional<RealTime> Gamepads::nextRepeat() const {
  if (!held_) return std::nullopt;
  return nextRepeat_;
}

}  // namespace ruxa
