#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/keyboard/keyboard.h"
#include "services/platform/key_script.h"

namespace ruxa::testing {
namespace {

using namespace std::string_literals;

// Key input with nothing to give, or with one press that comes at a time.
struct OnePressAt : KeyInput {
  explicit OnePressAt(VirtualTime at = -1) : at(at) {}
  void collect(VirtualTime now, KeyQueue& queue) override {
    if (at < 0 || now < at) return;
    queue.push({'k', 37});
    at = -1;
  }
  VirtualTime at;
};

struct Press {
  KeyPress key;
  std::string result;  // "" when the press is dropped
};

const Press presses[] = {
    {{'a', 30}, "a"},          {{13, 28}, "\r"},          {{27, 1}, "\x1b"},         {{8, 14}, "\b"},
    {{9, 15}, "\t"},           {{1, 30}, "\x01"},         {{130, 0}, "\x82"},        {{0, 72}, "\0\x48"s},
    {{0, 80}, "\0\x50"s},      {{0, 75}, "\0\x4b"s},      {{0, 77}, "\0\x4d"s},      {{0, 71}, "\0\x47"s},
    {{0, 79}, "\0\x4f"s},      {{0, 73}, "\0\x49"s},      {{0, 81}, "\0\x51"s},      {{0, 82}, "\0\x52"s},
    {{0, 83}, "\0\x53"s},      {{0, 59}, "\0\x3b"s},      {{0, 68}, "\0\x44"s},      {{0, 133}, "\0\x85"s},
    {{0, 134}, "\0\x86"s},     {{0, 15}, "\0\x0f"s},      {{0, 84}, "\0\x54"s},      {{0, 113}, "\0\x71"s},
    {{0, 135}, "\0\x87"s},     {{0, 140}, "\0\x8c"s},     {{0, 16}, "\0\x10"s},      {{0, 50}, "\0\x32"s},
    {{0, 120}, "\0\x78"s},     {{0, 131}, "\0\x83"s},     {{0, 115}, "\0\x73"s},     {{0, 119}, "\0\x77"s},
    {{0, 132}, "\0\x84"s},     {{0, 114}, "\0\x72"s},     {{0, 3}, "\0\x03"s},
    // Keys without a character outside the list: dropped.
    {{0, 0}, ""},              {{0, 76}, ""},             {{0, 74}, ""},             {{0, 26}, ""},
    {{0, 39}, ""},             {{0, 57}, ""},             {{0, 141}, ""},            {{0, 2}, ""},
};

TEST(ReadKey, GivesTheCharacterOrZeroAndTheScanCode) {
  for (const Press& p : presses) {
    VirtualClock clock;
    OnePressAt none;
    Keyboard keyboard(clock, none);
    keyboard.queue().push(p.key);
    EXPECT_EQ(keyboard.readKey(), p.result) << int(p.key.character) << "/" << int(p.key.scanCode);
    EXPECT_TRUE(keyboard.queue().empty());
  }
}

TEST(ReadKey, TakesOnePressPerCallInOrderAndSkipsDroppedOnes) {
  VirtualClock clock;
  OnePressAt none;
  Keyboard keyboard(clock, none);
  for (KeyPress k : {KeyPress{0, 77}, KeyPress{0, 76}, KeyPress{'x', 45}, KeyPress{0, 72}}) keyboard.queue().push(k);
  EXPECT_EQ(keyboard.readKey(), "\0\x4d"s);
  EXPECT_EQ(keyboard.readKey(), "x");  // keypad 5 gave nothing and was passed over
  EXPECT_EQ(keyboard.readKey(), "\0\x48"s);
  EXPECT_EQ(keyboard.readKey(), "");
  EXPECT_EQ(clock.now(), microseconds(4 * 10)) << "a poll costs 10 us";
}

TEST(ReadKey, TakesPressesThatBecomeDueAtThePoll) {
  VirtualClock clock;
  OnePressAt input(milliseconds(5));
  Keyboard keyboard(clock, input);
  clock.charge(milliseconds(5) - microseconds(2 * 10));  // two polls before the press
  EXPECT_EQ(keyboard.readKey(), "") << "not yet due";
  EXPECT_EQ(keyboard.readKey(), "k") << "due at this poll, within the same millisecond";
}

// A script says when its next press comes; the polls before it skip the
// script, and each press is still read at the first poll at or after its time.
TEST(ReadKey, ScriptedPressesAreReadAtTheirTimeThoughPollsSkipTheScript) {
  struct Script : KeyInput {
    ScriptedKeys keys{std::vector<ScriptedKey>{{milliseconds(5), {'a', 30}}, {milliseconds(5) + 1, {'b', 48}}, {milliseconds(9), {'c', 46}}}};
    int collects = 0;
    void collect(VirtualTime now, KeyQueue& queue) override {
      ++collects;
      keys.collect(now, queue);
    }
    VirtualTime nextPressAt() const override { return keys.nextAt(); }
  } script;
  VirtualClock clock;
  Keyboard keyboard(clock, script);
  std::string read;
  std::vector<VirtualTime> at;
  while (clock.now() < milliseconds(10)) {
    const std::string key = keyboard.readKey();
    if (key.empty()) continue;
    read += key;
    at.push_back(clock.now());
  }
  EXPECT_EQ(read, "abc");
  // Polls cost 10 us each: the first at or after 5 ms is the 500th.
  EXPECT_EQ(at, (std::vector<VirtualTime>{milliseconds(5), milliseconds(5) + microseconds(10), milliseconds(9)}));
  EXPECT_LT(script.collects, 20) << "a thousand polls, a handful of collects";
}

}  // namespace
}  // namespace ruxa::testing
