#pragma once
#include <string_view>
#include <vector>

#include "services/platform/key_queue.h"

namespace ruxa {

// A keydown event as a web browser reports it.
struct BrowserKeyDown {
  std::string_view code;  // the physical key: "KeyQ", "ArrowUp", "Numpad8", "F5"
  std::string_view key;   // what the layout makes of it: "a", "é", "ArrowUp", "Dead"
  bool ctrl = false, alt = false, shift = false, repeat = false;
};

struct BrowserKeyResult {
  std::vector<KeyPress> presses;
  bool toggleFullscreen = false;  // Alt+Enter, as in the window
  bool keepFromBrowser = false;   // the page takes the key: no scrolling, no browser shortcut
};

// The presses of one keydown, by the window's rules: keys without a
// character from the physical key, characters as the layout types them (é,
// è, à, ç, ù in code page 437). A held key's repeats are presses too. AltGr
// (which some systems report as Ctrl+Alt) types its character.
BrowserKeyResult translateBrowserKey(const BrowserKeyDown& event);

// The USB usage number of a browser key code; 0 when it is none the game
// knows.
int usbKeyOfCode(std::string_view code);

}  // namespace ruxa
