#include "services/platform/keys/pc_keyboard.h"

#include <cstdint>

#include "services/text/cp437.h"

namespace ruxa {

namespace {

using Scan = std::uint8_t;

// The PC scan codes of the letter keys, by physical place (A to Z).
constexpr Scan letterScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                  49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

KeyPress scanned(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }

// The editing and arrow keys, and the keypad's when Num Lock is off.
std::optional<Scan> navigationScan(int key, bool numLock) {
  switch (key) {
    case usb::Up: return 72;
    case usb::Down: return 80;
    case usb::Left: return 75;
    case usb::Right: return 77;
    case usb::Home: return 71;
    case usb::End: return 79;
    case usb::PageUp: return 73;
    case usb::PageDown: return 81;
    case usb::Insert: return 82;
    case usb::Delete: return 83;
    default: break;
  }
  if (numLock) return std::nullopt;
  // The keypad from 1 to 9, then 0 and the point.
  constexpr Scan keypad[11] = {79, 80, 81, 75, 0, 77, 71, 72, 73, 82, 83};
  if (key >= usb::Keypad1 && key <= usb::KeypadPeriod && key != usb::Keypad1 + 4) return keypad[key - usb::Keypad1];
  return std::nullopt;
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

}  // namespace

std::optional<KeyPress> pressOfKey(int key, KeyModifiers mods, char layoutLetter) {
  const bool ctrl = mods.ctrl, alt = mods.leftAlt, shift = mods.shift;

  if (key >= usb::F1 && key <= usb::F10) return scanned((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + (key - usb::F1));
  if (key == usb::F11 || key == usb::F12)
    return scanned((alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + (key == usb::F12));

  switch (key) {
    case usb::Enter:
    case usb::KeypadEnter: return KeyPress{13, 28};
    case usb::Escape: return KeyPress{27, 1};
    case usb::Backspace: return KeyPress{8, 14};
    case usb::Tab: return shift ? scanned(15) : KeyPress{9, 15};
    default: break;
  }

  if (const auto navigation = navigationScan(key, mods.numLock)) {
    if (ctrl) return withCtrl(*navigation);
    if (alt) return std::nullopt;
    return scanned(*navigation);
  }

  if (alt) {
    if (key >= usb::A && key <= usb::Z) return scanned(letterScans[key - usb::A]);
    if (key >= usb::Digit1 && key <= usb::Digit0) return scanned(120 + (key - usb::Digit1));
    if (key == usb::Minus) return scanned(130);
    if (key == usb::Equals) return scanned(131);
    return std::nullopt;
  }
  if (ctrl) {
    // The letter as the layout names it; the physical one where the layout has no Latin letters.
    if (layoutLetter >= 'a' && layoutLetter <= 'z') return KeyPress{static_cast<std::uint8_t>(layoutLetter - 'a' + 1), 0};
    if (key >= usb::A && key <= usb::Z) return KeyPress{static_cast<std::uint8_t>(key - usb::A + 1), 0};
    if (key == usb::Digit2) return scanned(3);
    if (key == usb::PrintScreen) return scanned(114);
  }
  return std::nullopt;
}

std::vector<KeyPress> pressesOfText(std::string_view utf8) {
  std::vector<KeyPress> presses;
  for (char32_t c : codePoints(utf8)) {
    const auto code = cp437FromCodePoint(c);
    // Control codes never come as text; they would read as commands.
    if (code && *code >= 32) presses.push_back({*code, 0});
  }
  return presses;
}

}  // namespace ruxa
