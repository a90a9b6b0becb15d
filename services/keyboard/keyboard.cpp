#include "services/keyboard/keyboard.h"

#include "services/clock/costs.h"

namespace ruxa {

namespace {

// The keys without a character that the keyboard reports, by scan code:
// arrows, Home, End, Page Up and Down, Insert, Delete, the function keys alone
// and with Shift, Ctrl or Alt, Shift+Tab, Alt with a letter or a top-row key,
// Ctrl with Left, Right, End, Page Down, Home, Page Up, Print Screen and 2.
bool reportsScanCode(std::uint8_t s) {
  const auto within = [s](int first, int last) { return s >= first && s <= last; };
  return s == 3 || s == 15 || within(16, 25) || within(30, 38) || within(44, 50) || within(59, 68) ||
         within(71, 73) || s == 75 || s == 77 || within(79, 83) || within(84, 140);
}

}  // namespace

std::optional<KeyPress> Keyboard::nextPress() {
  clock_.charge(costs::keyboardPoll);
  // Only the presses whose time has come: the platform's other business
  // (pacing, presenting, the time limit) keeps its turn every millisecond,
  // and the game polls millions of times in an hour.
  // A wait for a key polls millions of times: between a script's presses
  // there is nothing to collect.
  if (queue_.empty() && clock_.now() < quietUntil_) return std::nullopt;
  input_.collect(clock_.now(), queue_);
  quietUntil_ = input_.nextPressAt();
  while (!queue_.empty()) {
    const KeyPress press = queue_.pop();
    if (press.character != 0 || reportsScanCode(press.scanCode)) return press;
  }
  return std::nullopt;
}

std::string Keyboard::readKey() {
  const std::optional<KeyPress> press = nextPress();
  if (!press) return {};
  if (press->character != 0) return std::string(1, static_cast<char>(press->character));
  return std::string{'\0', static_cast<char>(press->scanCode)};
}

}  // namespace ruxa
