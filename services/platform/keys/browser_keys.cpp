/*
 * Turns a browser keydown into PC key presses. usbKeyOfCode maps the physical key code to a USB
 * usage number. translateBrowserKey then catches Alt+Enter, works out the modifiers with help from
 * the layout's character, asks pressOfKey for the key's own press and otherwise falls back to the
 * typed text. It also decides whether the page stops the browser from acting on the key.
 */
#include "services/platform/keys/browser_keys.h"

#include <cctype>
#include <string>

#include "services/platform/keys/pc_keyboard.h"
#include "services/text/cp437.h"

namespace ruxa {

namespace {

struct NamedKey {
  std::string_view code;
  int usb;
};

// These codes match whole; letters, digits, keypad digits and F keys are worked out from their
// prefixes in usbKeyOfCode instead.
constexpr NamedKey namedKeys[] = {
    {"Enter", usb::Enter},         {"Escape", usb::Escape},         {"Backspace", usb::Backspace},
    {"Tab", usb::Tab},             {"Space", usb::Space},           {"Minus", usb::Minus},
    {"Equal", usb::Equals},        {"PrintScreen", usb::PrintScreen}, {"Insert", usb::Insert},
    {"Home", usb::Home},           {"PageUp", usb::PageUp},         {"Delete", usb::Delete},
    {"End", usb::End},             {"PageDown", usb::PageDown},     {"ArrowRight", usb::Right},
    {"ArrowLeft", usb::Left},      {"ArrowDown", usb::Down},        {"ArrowUp", usb::Up},
    {"NumpadEnter", usb::KeypadEnter}, {"NumpadDecimal", usb::KeypadPeriod},
};

// "Digit0".."Digit9", "Numpad0".."Numpad9": the USB numbers run 1 to 9, then 0.
int digitKey(char digit, int one, int zero) { return digit == '0' ? zero : one + (digit - '1'); }

// Keypad1 to KeypadPeriod is 89 to 99: the nine digits, then 0 and the point, so the point counts
// here too.
bool isKeypadDigit(int key) { return key >= usb::Keypad1 && key <= usb::KeypadPeriod; }

// The browser's F keys it keeps for itself (reload, full screen, its
// tools): the game gets the press, and so does the browser.
bool browserKeeps(int key) { return key == usb::F1 + 4 || key == usb::F11 || key == usb::F12; }

}  // namespace

int usbKeyOfCode(std::string_view code) {
  for (const NamedKey& named : namedKeys)
    if (named.code == code) return named.usb;
  const auto tail = [&](std::string_view prefix) -> std::string_view {
    return code.starts_with(prefix) ? code.substr(prefix.size()) : std::string_view{};
  };
  if (const auto letter = tail("Key"); letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z')
    return usb::A + (letter[0] - 'A');
  if (const auto digit = tail("Digit"); digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9')
    return digitKey(digit[0], usb::Digit1, usb::Digit0);
  if (const auto digit = tail("Numpad"); digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9')
    return digitKey(digit[0], usb::Keypad1, usb::Keypad0);
  // A non-digit sets n to 100, so "Fx" fails the range check; "F1a" fails as well, since the 'a'
  // comes last. The size limit keeps out "F123".
  if (const auto number = tail("F"); !number.empty() && number.size() <= 2) {
    int n = 0;
    for (char c : number) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : 100;
    if (n >= 1 && n <= 12) return n <= 10 ? usb::F1 + (n - 1) : usb::F11 + (n - 11);
  }
  return 0;
}

BrowserKeyResult translateBrowserKey(const BrowserKeyDown& event) {
  BrowserKeyResult result;
  const int key = usbKeyOfCode(event.code);
  // Returns before any press is made, so the game never sees this Enter.
  if ((key == usb::Enter || key == usb::KeypadEnter) && event.alt) {
    result.toggleFullscreen = !event.repeat;  // a held Alt+Enter toggles once
    result.keepFromBrowser = true;
    return result;
  }
  // One character: what the layout types; longer values name keys ("Shift", "Dead").
  const std::u32string typed = codePoints(event.key);
  // Named keys report longer values ("Tab", "Shift"), and control characters lie below 32, so
  // neither counts as typed.
  const bool character = typed.size() == 1 && typed[0] >= 32;
  // Ctrl+Alt with a typed character is read as AltGr: both modifiers are dropped, so the character
  // reaches the text path below.
  const bool altGr = character && event.ctrl && event.alt;
  KeyModifiers modifiers;
  modifiers.ctrl = event.ctrl && !altGr;
  modifiers.leftAlt = event.alt && !altGr;
  modifiers.shift = event.shift;
  modifiers.numLock = isKeypadDigit(key) && character;  // with Num Lock the keypad types digits
  // The layout's letter, so Ctrl follows the layout: a physical KeyQ that types "a" gives Ctrl+A,
  // code 1.
  const char letter = character && typed[0] < 128 && std::isalpha(static_cast<int>(typed[0]))
                          ? static_cast<char>(std::tolower(static_cast<int>(typed[0])))
                          : 0;
  if (const auto press = key ? pressOfKey(key, modifiers, letter) : std::nullopt) {
    result.presses.push_back(*press);
  } else if (character && !modifiers.ctrl && !modifiers.leftAlt) {
    result.presses = pressesOfText(event.key);
  }
  // F1+4 is F5. The browser still gets F5, F11 and F12, and any key that made no press.
  result.keepFromBrowser = !result.presses.empty() && !browserKeeps(key);
  return result;
}

}  // namespace ruxa
