// A gamepad plays as a second keyboard, and Print Screen takes a picture
// without the game seeing a key. Synthetic SDL events: no pad is needed.
#ifdef RUXA_WINDOW
#include "services/platform/sdl/gamepads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenarios/scenario.h"
#include "services/platform/png/indexed_png.h"
#include "services/platform/sdl/key_translator.h"
#include "services/platform/sdl/screenshot_key.h"

namespace ruxa {
namespace {

// Each KeyPress pairs a character byte with a key code, as the translator tests show ({'a', 0} for
// a letter, {0, 72} for Up); arrows carry no character, while Enter and Esc carry both.
constexpr KeyPress up{0, 72}, down{0, 80}, left{0, 75}, right{0, 77}, enter{13, 28}, esc{27, 1};
// RealTime counts nanoseconds, so a million of them is one millisecond and 1000 * ms is one second
// on the pads' clock.
constexpr RealTime ms = 1'000'000;

using Presses = std::vector<KeyPress>;

// Builds a controller button event with no device behind it: only type, button and state are set,
// and everything else, including the controller id, is zeroed by the value initialisation.
SDL_Event button(SDL_GameControllerButton which, bool down = true) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.button = static_cast<Uint8>(which);
  event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

// Same for a stick axis; value spans the Sint16 range, -32768 to 32767, and in the tests below
// negative means left or up.
SDL_Event axis(SDL_GameControllerAxis which, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = static_cast<Uint8>(which);
  event.caxis.value = value;
  return event;
}

// One row of the table: the button, the context the pads are in, and exactly the presses that one
// press must give, empty when the button is not mapped.
struct ButtonCase {
  const char* name;
  SDL_GameControllerButton button;
  KeyContext context;
  Presses presses;
};

class GamepadButtons : public ::testing::TestWithParam<ButtonCase> {};

// Only A depends on the context (Enter in Menu, Up in Play); B and the d-pad give the same key in
// either. The release at 10 ms must give nothing, so presses come only from button-down.
TEST_P(GamepadButtons, GiveTheKeysAPlayerExpects) {
  const ButtonCase& c = GetParam();
  Gamepads pads;
  pads.setContext(c.context);
  EXPECT_EQ(pads.handle(button(c.button), 0), c.presses);
  EXPECT_EQ(pads.handle(button(c.button, false), 10 * ms), Presses{}) << "a release types nothing";
}

// The last argument names each generated test after the row's name, as in
// GamepadButtons/a_in_play_jumps; gtest needs these names unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, GamepadButtons,
    ::testing::Values(ButtonCase{"a_in_the_menu_is_enter", SDL_CONTROLLER_BUTTON_A, KeyContext::Menu, {enter}},
                      ButtonCase{"a_in_play_jumps", SDL_CONTROLLER_BUTTON_A, KeyContext::Play, {up}},
                      ButtonCase{"b_is_esc_in_play", SDL_CONTROLLER_BUTTON_B, KeyContext::Play, {esc}},
                      ButtonCase{"b_is_esc_in_the_menu", SDL_CONTROLLER_BUTTON_B, KeyContext::Menu, {esc}},
                      ButtonCase{"dpad_up", SDL_CONTROLLER_BUTTON_DPAD_UP, KeyContext::Menu, {up}},
                      ButtonCase{"dpad_down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyContext::Play, {down}},
                      ButtonCase{"dpad_left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyContext::Play, {left}},
                      ButtonCase{"dpad_right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyContext::Play, {right}},
                      ButtonCase{"x_does_nothing", SDL_CONTROLLER_BUTTON_X, KeyContext::Play, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pressed at 1000 ms, the first repeat is due at 1500 (a 500 ms delay) and the next at 1540 (40 ms
// apart, hence 25 a second). Polling late at 1700 yields one repeat and does not catch up on the
// ones missed in between. After the release nextRepeat is empty and no later time repeats.
TEST(Gamepads, AHeldDirectionRepeatsLikeAHeldKeyUntilLetGo) {
  Gamepads pads;
  EXPECT_EQ(pads.handle(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 1000 * ms), Presses{right});
  EXPECT_EQ(pads.repeats(1499 * ms), Presses{}) << "no repeat before half a second";
  EXPECT_EQ(pads.nextRepeat(), 1500 * ms);
  EXPECT_EQ(pads.repeats(1500 * ms), Presses{right});
  EXPECT_EQ(pads.repeats(1539 * ms), Presses{});
  EXPECT_EQ(pads.repeats(1540 * ms), Presses{right}) << "then 25 a second";
  EXPECT_EQ(pads.repeats(1700 * ms), Presses{right}) << "a late window gives one repeat, not a burst";
  EXPECT_EQ(pads.repeats(1701 * ms), Presses{});
  pads.handle(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), 1710 * ms);
  EXPECT_EQ(pads.repeats(5000 * ms), Presses{});
  EXPECT_EQ(pads.nextRepeat(), std::nullopt);
}

// Pressing Up while Right is held makes Up the repeating direction; releasing Right afterwards
// must not stop Up, which repeats at 600 ms, 500 ms after its press at 100.
TEST(Gamepads, TheLastDirectionPressedIsTheOneThatRepeats) {
  Gamepads pads;
  pads.handle(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 0);
  EXPECT_EQ(pads.handle(button(SDL_CONTROLLER_BUTTON_DPAD_UP), 100 * ms), Presses{up});
  pads.handle(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false), 200 * ms);  // not the one held
  EXPECT_EQ(pads.repeats(600 * ms), Presses{up});
}

// The stick has two thresholds: from rest 10000 is too little while 17000 or 20000 presses; once
// held, 12000 keeps the direction (it repeats at 510 ms) while 5000 lets it go. A second axis past
// the threshold takes over, negative Y being up; when it returns to 0, the X lean of 12000 left
// over is not enough to press anew, so nothing repeats afterwards.
TEST(Gamepads, TheStickGivesArrowsOutsideItsDeadZone) {
  Gamepads pads;
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 10000), 0), Presses{}) << "inside the dead zone";
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 20000), 10 * ms), Presses{right});
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 12000), 20 * ms), Presses{}) << "eased off, still held";
  EXPECT_EQ(pads.repeats(510 * ms), Presses{right});
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, 12000), 520 * ms), Presses{}) << "a slight diagonal";
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, -26000), 530 * ms), Presses{up}) << "up has taken over";
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, 0), 540 * ms), Presses{})
      << "up let go; the lean to the right is too small to press again";
  EXPECT_EQ(pads.repeats(5000 * ms), Presses{});
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 17000), 5010 * ms), Presses{right});
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 5000), 5020 * ms), Presses{}) << "let go";
  EXPECT_EQ(pads.repeats(9000 * ms), Presses{});
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, -32768), 9010 * ms), Presses{left});
  EXPECT_EQ(pads.handle(axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), 9020 * ms), Presses{}) << "the right stick is not read";
}

// A removal event for any device id (7 here, never added) drops the held stick direction without
// typing anything, so no repeat follows.
TEST(Gamepads, AnUnpluggedPadLetsGoOfItsDirection) {
  Gamepads pads;
  pads.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), 0);
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  EXPECT_EQ(pads.handle(removed, 10 * ms), Presses{});
  EXPECT_EQ(pads.repeats(5000 * ms), Presses{});
}

// The key field comes from SDL's current keymap for the scancode, so the event looks like a real
// key-down; state and repeat stay zero.
SDL_Event keyDown(SDL_Scancode key, Uint16 mod) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  event.key.keysym.mod = mod;
  return event;
}

// Num Lock is the only modifier ignored: with Ctrl or Shift the key is an ordinary key for the
// game again. The translator gives no press for a bare Print Screen, so the game never sees it.
TEST(ScreenshotKey, PrintScreenOrF12AloneIsTheWindowsAndNeverAGameKey) {
  // Desktops often keep Print Screen for themselves: F12 does the same.
  for (const SDL_Scancode key : {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_F12}) {
    SCOPED_TRACE(SDL_GetScancodeName(key));
    EXPECT_TRUE(isScreenshotKey(keyDown(key, KMOD_NONE)));
    EXPECT_TRUE(isScreenshotKey(keyDown(key, KMOD_NUM))) << "Num Lock is no modifier";
    EXPECT_FALSE(isScreenshotKey(keyDown(key, KMOD_LCTRL))) << "Ctrl+Print Screen (114) and Ctrl+F12 are PC keys";
    EXPECT_FALSE(isScreenshotKey(keyDown(key, KMOD_LSHIFT)));
  }
  EXPECT_FALSE(isScreenshotKey(keyDown(SDL_SCANCODE_F11, KMOD_NONE)));
  KeyTranslator translator;
  EXPECT_TRUE(translator.translate(keyDown(SDL_SCANCODE_PRINTSCREEN, KMOD_NONE)).presses.empty());
}

// A Frame's palette holds 0–63 per channel and the written PNG 0–255, so 63 becomes 255. A second
// save in the same second gets a "-2" suffix instead of overwriting the first file.
TEST(ScreenshotKey, WritesTheScreenUnderATimedNameAndNeverOverAFile) {
  testing::TempFolder folder;
  Frame frame;
  frame.pixels[0] = 15;
  frame.palette[15] = {63, 63, 63};
  const std::time_t when = 1'800'000'000;  // 2027-01-15 08:00:00 UTC
  // The file name uses local time, so TZ is forced to UTC before the saves to make the expected
  // names the same on any machine; the setting stays for the rest of the process.
  setenv("TZ", "UTC", 1);
  tzset();
  std::string error;
  EXPECT_EQ(saveScreenshot(frame, folder.path(), when, &error), folder.path() / "ruxa-20270115-080000.png") << error;
  EXPECT_EQ(saveScreenshot(frame, folder.path(), when, &error), folder.path() / "ruxa-20270115-080000-2.png") << error;
  const auto picture = readIndexedPng(folder.path() / "ruxa-20270115-080000.png", &error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width, 320);
  EXPECT_EQ(picture->height, 200);
  EXPECT_EQ(picture->pixels[0], 15);
  EXPECT_EQ(picture->palette[15], (std::array<std::uint8_t, 3>{255, 255, 255}));
}

}  // namespace
}  // namespace ruxa
#endif
