// The browser's keydown events as the page's backend turns them into the PC
// keyboard's presses: the same rules as the window, from the browser's names.
#include "services/platform/keys/browser_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruxa {
namespace {

// name labels failures. kept is compared with keepFromBrowser.
struct Case {
  std::string name;
  BrowserKeyDown event;
  std::vector<KeyPress> expected;
  bool kept;  // the page keeps the key from the browser
};

// Builds a keydown from the physical code, the layout's key value and the modifiers, with its
// remaining flag false.
BrowserKeyDown down(std::string_view code, std::string_view key, bool ctrl = false, bool alt = false, bool shift = false) {
  return {code, key, ctrl, alt, shift, false};
}

// The character comes from the layout's key value, in code page 437, so é gives 130. Keys with no
// character come from the physical code. That is why Numpad4 reporting ArrowLeft gives Left.
// AltGr, reported as Ctrl+Alt, still types '@'. A character outside code page 437, a dead key and
// a lone Shift give no press and are not kept.
TEST(BrowserKeys, EachKeydownGivesThePressOfTheWindow) {
  const std::vector<Case> cases = {
      // Characters as the layout types them, in code page 437.
      {"a", down("KeyA", "a"), {{'a', 0}}, true},
      {"Shift+a", down("KeyA", "A", false, false, true), {{'A', 0}}, true},
      {"AZERTY a (physical Q)", down("KeyQ", "a"), {{'a', 0}}, true},
      {"AZERTY é", down("Digit2", "é"), {{130, 0}}, true},
      {"AZERTY è", down("Digit7", "è"), {{138, 0}}, true},
      {"AZERTY à", down("Digit0", "à"), {{133, 0}}, true},
      {"AZERTY ç", down("Digit9", "ç"), {{135, 0}}, true},
      {"AZERTY ù", down("Quote", "ù"), {{151, 0}}, true},
      {"a dead key's result", down("KeyE", "ê"), {{136, 0}}, true},
      {"space", down("Space", " "), {{' ', 0}}, true},
      {"AltGr as Ctrl+Alt types", down("Digit0", "@", true, true), {{'@', 0}}, true},
      {"keypad with Num Lock", down("Numpad8", "8"), {{'8', 0}}, true},
      {"a character outside code page 437", down("KeyE", "€", true, true), {}, false},
      {"a dead key", down("BracketLeft", "Dead"), {}, false},
      {"Shift alone", down("ShiftLeft", "Shift", false, false, true), {}, false},
      // Keys without a character, from the physical key.
      {"Enter", down("Enter", "Enter"), {{13, 28}}, true},
      {"keypad Enter", down("NumpadEnter", "Enter"), {{13, 28}}, true},
      {"Esc", down("Escape", "Escape"), {{27, 1}}, true},
      {"Backspace", down("Backspace", "Backspace"), {{8, 14}}, true},
      {"Shift+Tab", down("Tab", "Tab", false, false, true), {{0, 15}}, true},
      {"Up", down("ArrowUp", "ArrowUp"), {{0, 72}}, true},
      {"Down", down("ArrowDown", "ArrowDown"), {{0, 80}}, true},
      {"Left", down("ArrowLeft", "ArrowLeft"), {{0, 75}}, true},
      {"Right", down("ArrowRight", "ArrowRight"), {{0, 77}}, true},
      {"Delete", down("Delete", "Delete"), {{0, 83}}, true},
      {"keypad 4 without Num Lock", down("Numpad4", "ArrowLeft"), {{0, 75}}, true},
      {"keypad point without Num Lock", down("NumpadDecimal", "Delete"), {{0, 83}}, true},
      {"F1", down("F1", "F1"), {{0, 59}}, true},
      {"F10", down("F10", "F10"), {{0, 68}}, true},
      {"Alt+F2", down("F2", "F2", false, true), {{0, 105}}, true},
      {"Ctrl+Left", down("ArrowLeft", "ArrowLeft", true), {{0, 115}}, true},
      // The browser keeps reload, full screen and its tools; the game still gets the press.
      {"F5", down("F5", "F5"), {{0, 63}}, false},
      {"F11", down("F11", "F11"), {{0, 133}}, false},
      {"Shift+F12", down("F12", "F12", false, false, true), {{0, 136}}, false},
      // Ctrl with a letter follows the layout; Alt with a letter the physical key.
      {"AZERTY Ctrl+A (physical Q)", down("KeyQ", "a", true), {{1, 0}}, true},
      {"Ctrl+Z", down("KeyZ", "z", true), {{26, 0}}, true},
      {"Ctrl+2", down("Digit2", "é", true), {{0, 3}}, true},
      {"Alt+Q", down("KeyQ", "a", false, true), {{0, 16}}, true},
      {"Alt+1", down("Digit1", "&", false, true), {{0, 120}}, true},
      {"Alt+Up has no code", down("ArrowUp", "ArrowUp", false, true), {}, false},
  };
  // No case here may toggle full screen; only Alt+Enter does that, in the next test.
  for (const Case& c : cases) {
    const BrowserKeyResult result = translateBrowserKey(c.event);
    EXPECT_EQ(result.presses, c.expected) << c.name;
    EXPECT_EQ(result.keepFromBrowser, c.kept) << c.name;
    EXPECT_FALSE(result.toggleFullscreen) << c.name;
  }
}

// Each key is sent four times: a first keydown, then three repeats.
TEST(BrowserKeys, HeldKeysRepeatAndAltEnterTogglesOnce) {
  BrowserKeyDown left = down("ArrowLeft", "ArrowLeft");
  BrowserKeyDown altEnter = down("Enter", "Enter", false, true);
  int lefts = 0, toggles = 0;
  std::size_t enterPresses = 0;
  for (int i = 0; i < 4; ++i) {
    left.repeat = altEnter.repeat = i > 0;
    lefts += static_cast<int>(translateBrowserKey(left).presses.size());
    const BrowserKeyResult enter = translateBrowserKey(altEnter);
    toggles += enter.toggleFullscreen;
    enterPresses += enter.presses.size();
  }
  // Every repeat of Left is a press, four in all. Alt+Enter toggles full screen only on its first
  // keydown and never reaches the game as a press.
  EXPECT_EQ(lefts, 4);
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(enterPresses, 0u);
}

// Maps code names to USB usage numbers: letters from 4 (A) to 29 (Z), Digit1 to Digit0 as 30 to
// 39, F12 as 69, Numpad0 as 98.
TEST(BrowserKeys, CodesNameTheirUsbKeys) {
  EXPECT_EQ(usbKeyOfCode("KeyA"), 4);
  EXPECT_EQ(usbKeyOfCode("KeyZ"), 29);
  EXPECT_EQ(usbKeyOfCode("Digit1"), 30);
  EXPECT_EQ(usbKeyOfCode("Digit0"), 39);
  EXPECT_EQ(usbKeyOfCode("F12"), 69);
  EXPECT_EQ(usbKeyOfCode("Numpad0"), 98);
  // Any name that does not match exactly gives 0: an empty name, a bare prefix, lowercase, an
  // extra letter, F0 or F13, and names outside these families, such as Quote.
  for (std::string_view unknown : {"", "Key", "KeyAA", "Keya", "F0", "F13", "F1x", "Numpad", "Fn", "Quote"})
    EXPECT_EQ(usbKeyOfCode(unknown), 0) << unknown;
}

}  // namespace
}  // namespace ruxa
