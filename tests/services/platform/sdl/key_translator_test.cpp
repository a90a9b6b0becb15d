/*
 * Feeds KeyTranslator synthetic SDL key-down, text-input and key-up events and checks the presses
 * it hands to the game. Each physical press is replayed in the order a window delivers it (key,
 * optional text, release), and the presses from all three events are collected together, so a
 * character given by both the key and its text would show up twice. Characters are expected from
 * text events, keys without a character from the physical scancode and modifiers, and Alt+Enter
 * only as a fullscreen toggle. The translator keeps state between events, so several tests check
 * which text counts as the echo of a key and which is typed.
 */
#ifdef RUXA_WINDOW
#include "services/platform/sdl/key_translator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace ruxa {
namespace {

// Sets scancode (the physical key) and sym (the layout's key) separately, which lets a case
// describe an AZERTY layout where the physical Q key is named a; repeat marks an auto-repeat from
// a held key.
SDL_Event keyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

// A release carries the same scancode and sym but no modifiers, since it reuses keyDown with the
// default mod.
SDL_Event keyUp(SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event event = keyDown(scancode, sym);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

// strncpy stops one byte short of the buffer and the value-initialised event leaves that last byte
// zero, so the text stays terminated; UTF-8 longer than the buffer would be cut mid-character.
SDL_Event text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

// One physical press as the window reports it: the key, then the text the
// layout makes of it (if any), then the release.
struct Press {
  std::string name;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  const char* typed;  // nullptr: no text event
  // The full list of presses from the key-down, the text and the key-up together, in order.
  std::vector<KeyPress> expected;
};

// Also checks that no event of an ordinary press asks for a fullscreen toggle.
std::vector<KeyPress> play(KeyTranslator& translator, const Press& p) {
  std::vector<KeyPress> presses;
  std::vector<SDL_Event> events{keyDown(p.scancode, p.sym, p.mod)};
  if (p.typed) events.push_back(text(p.typed));
  events.push_back(keyUp(p.scancode, p.sym));
  for (const SDL_Event& e : events) {
    const auto result = translator.translate(e);
    EXPECT_FALSE(result.toggleFullscreen) << p.name;
    presses.insert(presses.end(), result.presses.begin(), result.presses.end());
  }
  return presses;
}

TEST(KeyTranslator, EachPhysicalPressGivesItsPressOnce) {
  const std::vector<Press> cases = {
      // Characters come from the layout's text, once, with or without Shift.
      {"a", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a", {{'a', 0}}},
      {"Shift+a", SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, "A", {{'A', 0}}},
      {"AZERTY a (physical Q)", SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, "a", {{'a', 0}}},
      {"AZERTY é", SDL_SCANCODE_2, SDLK_2, KMOD_NONE, "é", {{130, 0}}},
      {"AZERTY è", SDL_SCANCODE_7, SDLK_7, KMOD_NONE, "è", {{138, 0}}},
      {"AZERTY à", SDL_SCANCODE_0, SDLK_0, KMOD_NONE, "à", {{133, 0}}},
      {"AZERTY ç", SDL_SCANCODE_9, SDLK_9, KMOD_NONE, "ç", {{135, 0}}},
      {"AZERTY ù", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_NONE, "ù", {{151, 0}}},
      {"AltGr types", SDL_SCANCODE_0, SDLK_0, KMOD_RALT, "@", {{'@', 0}}},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " ", {{' ', 0}}},
      {"keypad with Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, "8", {{'8', 0}}},
      {"a character outside code page 437", SDL_SCANCODE_E, SDLK_e, KMOD_RALT, "€", {}},
      // Keys without a character, from the physical key.
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, nullptr, {{13, 28}}},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, nullptr, {{13, 28}}},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, nullptr, {{27, 1}}},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, nullptr, {{8, 14}}},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, nullptr, {{9, 15}}},
      {"Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, nullptr, {{0, 15}}},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, nullptr, {{0, 72}}},
      {"Shift+Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RSHIFT, nullptr, {{0, 77}}},
      {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, nullptr, {{0, 83}}},
      {"keypad 4 without Num Lock", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, nullptr, {{0, 75}}},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, nullptr, {{0, 59}}},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, nullptr, {{0, 68}}},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, nullptr, {{0, 134}}},
      {"Shift+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, nullptr, {{0, 84}}},
      {"Ctrl+F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL, nullptr, {{0, 103}}},
      {"Alt+F2", SDL_SCANCODE_F2, SDLK_F2, KMOD_LALT, nullptr, {{0, 105}}},
      {"Shift+F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT, nullptr, {{0, 135}}},
      {"Alt+F12", SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT, nullptr, {{0, 140}}},
      {"Ctrl+Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, nullptr, {{0, 115}}},
      {"Ctrl+PageUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_RCTRL, nullptr, {{0, 132}}},
      {"Ctrl+Up has no code", SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, nullptr, {}},
      {"Ctrl+2", SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL, nullptr, {{0, 3}}},
      {"Ctrl+PrintScreen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_LCTRL, nullptr, {{0, 114}}},
      // Ctrl with a letter: 1 to 26, the letter as the layout names it; a
      // text event that may come with it is not a second press.
      {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, "c", {{3, 0}}},
      {"AZERTY Ctrl+A (physical Q)", SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL, nullptr, {{1, 0}}},
      {"Ctrl+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, nullptr, {{26, 0}}},
      // Alt with a letter or a top-row key: the physical key's code.
      {"Alt+Q", SDL_SCANCODE_Q, SDLK_a, KMOD_LALT, "a", {{0, 16}}},
      {"Alt+M", SDL_SCANCODE_M, SDLK_m, KMOD_LALT, "m", {{0, 50}}},
      {"Alt+1", SDL_SCANCODE_1, SDLK_1, KMOD_LALT, "&", {{0, 120}}},
      {"Alt+0", SDL_SCANCODE_0, SDLK_0, KMOD_LALT, nullptr, {{0, 129}}},
      {"Alt+=", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, nullptr, {{0, 131}}},
      {"Alt+Up has no code", SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT, nullptr, {}},
      {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, nullptr, {}},
  };
  // One translator serves every case in turn, so each case also checks that nothing left over from
  // the previous press, such as an awaited text echo, changes the next result.
  KeyTranslator translator;
  for (const Press& p : cases) EXPECT_EQ(play(translator, p), p.expected) << p.name;
}

// Auto-repeated key-downs (repeat set after the first) count like fresh ones: five Left key-downs
// give five presses, and for x the five text events give five presses while its key-downs are not
// counted at all.
TEST(KeyTranslator, HeldKeysRepeat) {
  KeyTranslator translator;
  int lefts = 0, letters = 0;
  for (int i = 0; i < 5; ++i) {
    lefts += static_cast<int>(translator.translate(keyDown(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, i > 0)).presses.size());
    translator.translate(keyDown(SDL_SCANCODE_X, SDLK_x, KMOD_NONE, i > 0));
    letters += static_cast<int>(translator.translate(text("x")).presses.size());
  }
  EXPECT_EQ(lefts, 5);
  EXPECT_EQ(letters, 5);
}

// Text that an input method commits without a key of its own is typed too,
// every character of it.
TEST(KeyTranslator, ComposedTextIsTypedWhole) {
  // The dead key and the E key-down are not checked; what matters is that the composed text
  // arriving after the E key-down is typed once, and that two characters committed in one text
  // event become two presses in order.
  KeyTranslator translator;
  translator.translate(keyDown(SDL_SCANCODE_LEFTBRACKET, SDLK_CARET));  // a dead key
  translator.translate(keyUp(SDL_SCANCODE_LEFTBRACKET, SDLK_CARET));
  translator.translate(keyDown(SDL_SCANCODE_E, SDLK_e));
  EXPECT_EQ(translator.translate(text("ê")).presses, (std::vector<KeyPress>{{136, 0}}));
  EXPECT_EQ(translator.translate(text("où")).presses, (std::vector<KeyPress>{{'o', 0}, {151, 0}}));
}

// Only the text event right after a key that made its own press is its
// echo; text that comes later, alone, is typed.
TEST(KeyTranslator, TextAfterAReleasedKeyIsTyped) {
  // Enter made its own press on key-down; once it is released the translator no longer awaits its
  // echo, so the text that arrives next becomes a press.
  KeyTranslator translator;
  EXPECT_EQ(translator.translate(keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN)).presses.size(), 1u);
  translator.translate(keyUp(SDL_SCANCODE_RETURN, SDLK_RETURN));
  EXPECT_EQ(translator.translate(text("é")).presses, (std::vector<KeyPress>{{130, 0}}));
}

// Each Alt side gets one fresh press and three repeats: only the non-repeat key-down toggles,
// giving 2 in all, and neither the key-downs nor the release hand Enter to the game.
TEST(KeyTranslator, AltEnterTogglesTheWindowOncePerPressAndNeverReachesTheGame) {
  KeyTranslator translator;
  int toggles = 0;
  std::size_t presses = 0;
  for (Uint16 alt : {KMOD_LALT, KMOD_RALT}) {
    for (int i = 0; i < 4; ++i) {  // held: one press, then repeats
      const auto result = translator.translate(keyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, alt, i > 0));
      toggles += result.toggleFullscreen;
      presses += result.presses.size();
    }
    presses += translator.translate(keyUp(SDL_SCANCODE_RETURN, SDLK_RETURN)).presses.size();
  }
  EXPECT_EQ(toggles, 2);
  EXPECT_EQ(presses, 0u);
}

}  // namespace
}  // namespace ruxa
#endif
