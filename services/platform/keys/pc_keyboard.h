#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "services/platform/key_queue.h"

namespace ruxa {

// The PC keyboard's rules, for every backend that reads a real keyboard (the
// window, the browser). A physical key is named by its USB usage number,
// which both SDL's scancodes and the browser's key codes stand for, so the
// rules are written once.
namespace usb {
constexpr int A = 4, Z = 29, Digit1 = 30, Digit2 = 31, Digit0 = 39;
constexpr int Enter = 40, Escape = 41, Backspace = 42, Tab = 43, Space = 44, Minus = 45, Equals = 46;
constexpr int F1 = 58, F10 = 67, F11 = 68, F12 = 69, PrintScreen = 70;
constexpr int Insert = 73, Home = 74, PageUp = 75, Delete = 76, End = 77, PageDown = 78;
constexpr int Right = 79, Left = 80, Down = 81, Up = 82;
constexpr int KeypadEnter = 88, Keypad1 = 89, Keypad9 = 97, Keypad0 = 98, KeypadPeriod = 99;
}  // namespace usb

struct KeyModifiers {
  bool ctrl = false;
  bool leftAlt = false;  // right Alt is AltGr on many layouts, which types characters
  bool shift = false;
  bool numLock = false;
};

// The press a key makes by itself: keys without a character (arrows, editing
// keys, F keys, Enter, Esc, Backspace, Tab) and Ctrl and Alt combinations.
// Nothing when the key's character comes from the layout's text (or when the
// PC keyboard has no code for it). `layoutLetter` is the letter 'a' to 'z'
// the layout gives the key, or 0; Ctrl with a letter follows the layout.
std::optional<KeyPress> pressOfKey(int usbKey, KeyModifiers modifiers, char layoutLetter);

// The presses of text the layout typed, in code page 437; characters the code
// page lacks and control codes are left out.
std::vector<KeyPress> pressesOfText(std::string_view utf8);

}  // namespace ruxa
