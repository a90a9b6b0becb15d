#include "services/platform/sdl/key_translator.h"

#include <optional>
#include <utility>

#include "services/text/cp437.h"

namespace ruxa {

namespace {

using Scan = std::uint8_t;

// The PC scan codes of the letter keys, by physical place (A to Z).
constexpr Scan letterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

KeyPress scanned(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }

// The editing and arrow keys, and the keypad's when Num Lock is off.
std::optional<Scan> navigationScan(SDL_Scancode code, bool numLock) {
  switch (code) {
    case SDL_SCANCODE_UP: return 72;
    case SDL_SCANCODE_DOWN: return 80;
    case SDL_SCANCODE_LEFT: return 75;
    case SDL_SCANCODE_RIGHT: return 77;
    case SDL_SCANCODE_HOME: return 71;
    case SDL_SCANCODE_END: return 79;
    case SDL_SCANCODE_PAGEUP: return 73;
    case SDL_SCANCODE_PAGEDOWN: return 81;
    case SDL_SCANCODE_INSERT: return 82;
    case SDL_SCANCODE_DELETE: return 83;
    default: break;
  }
  if (numLock) return std::nullopt;
  switch (code) {
    case SDL_SCANCODE_KP_8: return 72;
    case SDL_SCANCODE_KP_2: return 80;
    case SDL_SCANCODE_KP_4: return 75;
    case SDL_SCANCODE_KP_6: return 77;
    case SDL_SCANCODE_KP_7: return 71;
    case SDL_SCANCODE_KP_1: return 79;
    case SDL_SCANCODE_KP_9: return 73;
    case SDL_SCANCODE_KP_3: return 81;
    case SDL_SCANCODE_KP_0: return 82;
    case SDL_SCANCODE_KP_PERIOD: return 83;
    default: return std::nullopt;
  }
}

// Ctrl with an editing key: only those the PC keyboard gives a code.
std::optional<KeyPress> withCtrl(Scan navigation) {
  switch (navigation) {
    case 75: return scanned(115);
    case 77: return scanned(116);
    case 79: return scanned(117);
    case 81: return scanned(118);
    case 71: return scanned(119);
    case 73: return scanned(132);
    default: return std::nullopt;
  }
}

// The press a key makes by itself, or nothing when its character comes
// from a text event (or when the PC keyboard has no code for it). Right Alt
// is left out of the Alt combinations: on many layouts it is AltGr, which
// types characters.
std::optional<KeyPress> pressOf(const SDL_Keysym& key) {
  const SDL_Scancode code = key.scancode;
  const bool ctrl = key.mod & KMOD_CTRL;
  const bool alt = key.mod & KMOD_LALT;
  const bool shift = key.mod & KMOD_SHIFT;

  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10)
    return scanned((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + (code - SDL_SCANCODE_F1));
  if (code == SDL_SCANCODE_F11 || code == SDL_SCANCODE_F12)
    return scanned((alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + (code == SDL_SCANCODE_F12));

  switch (code) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyPress{13, 28};
    case SDL_SCANCODE_ESCAPE: return KeyPress{27, 1};
    case SDL_SCANCODE_BACKSPACE: return KeyPress{8, 14};
    case SDL_SCANCODE_TAB: return shift ? scanned(15) : KeyPress{9, 15};
    default: break;
  }

  if (const auto navigation = navigationScan(code, key.mod & KMOD_NUM)) {
    if (ctrl) return withCtrl(*navigation);
    if (alt) return std::nullopt;
    return scanned(*navigation);
  }

  if (alt) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return scanned(letterScans[code - SDL_SCANCODE_A]);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return scanned(120 + (code - SDL_SCANCODE_1));
    if (code == SDL_SCANCODE_MINUS) return scanned(130);
    if (code == SDL_SCANCODE_EQUALS) return scanned(131);
    return std::nullopt;
  }
  if (ctrl) {
    // The letter as the layout names it; the physical one where the layout has no Latin letters.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return KeyPress{static_cast<std::uint8_t>(key.sym - SDLK_a + 1), 0};
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
      return KeyPress{static_cast<std::uint8_t>(code - SDL_SCANCODE_A + 1), 0};
    if (code == SDL_SCANCODE_2) return scanned(3);
    if (code == SDL_SCANCODE_PRINTSCREEN) return scanned(114);
  }
  return std::nullopt;
}

}  // namespace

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
  if ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT)) {
    result.toggleFullscreen = !key.repeat;  // a held Alt+Enter toggles once
  } else if (const auto press = pressOf(key.keysym)) {
    result.presses.push_back(*press);
  } else if (!(key.keysym.mod & (KMOD_CTRL | KMOD_LALT))) {
    swallowText_ = false;  // a character key: its text event brings the press
  }
  return result;
}

KeyTranslator::Result KeyTranslator::text(const char* utf8) {
  Result result;
  if (std::exchange(swallowText_, false)) return result;
  for (char32_t c : codePoints(utf8)) {
    const auto code = cp437FromCodePoint(c);
    // Control codes never come as text; they would read as commands.
    if (code && *code >= 32) result.presses.push_back({*code, 0});
  }
  return result;
}

}  // namespace ruxa
