#include "services/platform/sdl/key_translator.h"

#include <utility>

#include "services/platform/keys/pc_keyboard.h"

namespace ruxa {

// SDL's scancodes are the USB usage numbers the keyboard rules are written in.
static_assert(SDL_SCANCODE_A == usb::A && SDL_SCANCODE_0 == usb::Digit0 && SDL_SCANCODE_RETURN == usb::Enter);
static_assert(SDL_SCANCODE_F1 == usb::F1 && SDL_SCANCODE_F12 == usb::F12 && SDL_SCANCODE_PRINTSCREEN == usb::PrintScreen);
static_assert(SDL_SCANCODE_INSERT == usb::Insert && SDL_SCANCODE_UP == usb::Up);
static_assert(SDL_SCANCODE_KP_ENTER == usb::KeypadEnter && SDL_SCANCODE_KP_PERIOD == usb::KeypadPeriod);

KeyTranslator::Result KeyTranslator::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: return keyDown(event.key);
    case SDL_TEXTINPUT: return text(event.text.text);
    default:
      swallowText_ = false;  // a key's text event comes right after the key, or not at all
      return {};
  }
}

KeyTranslator::Result KeyTranslator::keyDown(const SDL_KeyboardEvent& key) {
  Result result;
  swallowText_ = true;
  const SDL_Scancode code = key.keysym.scancode;
  const Uint16 mod = key.keysym.mod;
  if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT)) {
    result.toggleFullscreen = !key.repeat;  // a held Alt+Enter toggles once
    return result;
  }
  const KeyModifiers modifiers{(mod & KMOD_CTRL) != 0, (mod & KMOD_LALT) != 0, (mod & KMOD_SHIFT) != 0,
                               (mod & KMOD_NUM) != 0};
  const SDL_Keycode sym = key.keysym.sym;
  const char letter = sym >= SDLK_a && sym <= SDLK_z ? static_cast<char>(sym) : 0;
  if (const auto press = pressOfKey(code, modifiers, letter)) {
    result.presses.push_back(*press);
  } else if (!(mod & (KMOD_CTRL | KMOD_LALT))) {
    swallowText_ = false;  // a character key: its text event brings the press
  }
  return result;
}

KeyTranslator::Result KeyTranslator::text(const char* utf8) {
  Result result;
  if (std::exchange(swallowText_, false)) return result;
  result.presses = pressesOfText(utf8);
  return result;
}

}  // namespace ruxa
