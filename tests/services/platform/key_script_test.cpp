/*
 * Parses key scripts into timed presses and checks the result, the refusals and the hand-over to
 * the game. A time is absolute, or relative to the previous line with "+", and is kept in exact
 * nanoseconds. A key is written as a name in any case, as Scan+N, or as quoted text that gives one
 * press a character. A malformed line leaves the result empty and reports that line's number and a
 * message. KeyScript stores the presses compactly, and ScriptedKeys::collect moves the presses
 * that are due into a KeyQueue, holding back any that do not fit.
 */
#include "services/platform/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruxa {
namespace {

// Trace: "1.5 Enter" is at 1500 ms. "+0.25 Right" is at 1750 ms. "3 Ctrl+C" is absolute, after
// spaces and a tab. "+0" with the quoted é, #, escaped quote gives three presses all at 3 s: 130,
// '#' and '"'. CRLF endings, blank lines and comments are accepted. An error.line of 0 means
// nothing was refused.
TEST(KeyScript, ReadsTimesNamesTextsAndComments) {
  KeyScriptError error{};
  const auto keys = parseKeyScript(
      "# a demo\n"
      "1.5 Enter\r\n"
      "+0.25 Right   # walk\n"
      "\n"
      "  3\tCtrl+C\n"
      "+0 \"é#\\\"\"\n"
      "4 F10\n",
      &error);
  EXPECT_EQ(error.line, 0);
  const std::vector<ScriptedKey> expected = {
      {milliseconds(1500), {13, 28}}, {milliseconds(1750), {0, 77}}, {seconds(3), {3, 0}},
      {seconds(3), {130, 0}},         {seconds(3), {'#', 0}},         {seconds(3), {'"', 0}},
      {seconds(4), {0, 68}},
  };
  ASSERT_EQ(keys.size(), expected.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].at, expected[i].at) << i;
    EXPECT_EQ(keys[i].key, expected[i].key) << i;
  }
}

// Results are compared as integers of nanoseconds, so "0.1" must be exactly 100000000 with no
// rounding. A missing integer or fraction part is allowed, but not both. Signs, exponents, commas,
// units and a value as large as 99999999999 are refused.
TEST(KeyScript, SecondsAreExactToTheNanosecond) {
  EXPECT_EQ(parseSeconds("0.1"), 100'000'000);
  EXPECT_EQ(parseSeconds("12.000000001"), 12'000'000'001);
  EXPECT_EQ(parseSeconds(".5"), 500'000'000);
  EXPECT_EQ(parseSeconds("7."), seconds(7));
  for (std::string_view bad : {"", ".", "-1", "1e3", "1,5", "2s", "99999999999"}) EXPECT_FALSE(parseSeconds(bad)) << bad;
}

// Written by hand: names in any case, and the byte-order mark some editors
// put at the start of a UTF-8 file.
TEST(KeyScript, TakesKeyNamesInAnyCaseAndABomAtTheStart) {
  // Each case must give one press at 1 s. A byte-order mark is skipped whether a time or a comment
  // follows it.
  const struct {
    std::string_view script;
    KeyPress key;
  } cases[] = {
      {"1 enter\n", {13, 28}},        {"1 ESC\n", {27, 1}},           {"1 pageup\n", {0, 73}},
      {"1 ctrl+a\n", {1, 0}},         {"1 CTRL+LEFT\n", {0, 115}},    {"1 f10\n", {0, 68}},
      {"1 f12\n", {0, 134}},          {"1 scan+104\n", {0, 104}},     {"1 shift+tab\n", {0, 15}},
      {"\xEF\xBB\xBF" "1 Right\n", {0, 77}}, {"\xEF\xBB\xBF# demo\r\n1 Up\r\n", {0, 72}},
  };
  for (const auto& c : cases) {
    KeyScriptError error{};
    const auto keys = parseKeyScript(c.script, &error);
    EXPECT_EQ(error.line, 0) << c.script << ": " << error.message;
    ASSERT_EQ(keys.size(), 1u) << c.script;
    EXPECT_EQ(keys[0].key, c.key) << c.script;
    EXPECT_EQ(keys[0].at, seconds(1)) << c.script;
  }
}

// The script, the number of the line that must be refused, and a fragment its message must
// contain.
struct Malformed {
  std::string_view script;
  int line;
  std::string_view saying;
};

TEST(KeyScript, RefusesAMalformedLineByItsNumber) {
  const std::vector<Malformed> cases = {
      {"1 Enter\nEnter\n", 2, "un temps et une touche"},
      {"1 Enter\n\n# c\nx Enter\n", 4, "temps illisible"},
      {"2 Enter\n1 Enter\n", 2, "croissant"},
      {"1 Entrée\n", 1, "touche inconnue"},
      {"1 Ctrl+1\n", 1, "touche inconnue"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" "1 Enter\n", 1, "temps illisible"},
      {"1 F13\n", 1, "touche inconnue"},
      {"1 \"abc\n", 1, "guillemets"},
      {"1 \"a\" b\n", 1, "guillemets"},
      {"1 \"a\\n\"\n", 1, "guillemets"},
      {"1 \"€\"\n", 1, "page de codes 437"},
      {"+999999999 Enter\n+999999999 Enter\n", 2, "trop grand"},
  };
  for (const Malformed& c : cases) {
    KeyScriptError error{};
    EXPECT_TRUE(parseKeyScript(c.script, &error).empty()) << c.script;
    EXPECT_EQ(error.line, c.line) << c.script;
    EXPECT_NE(error.message.find(c.saying), std::string::npos) << error.message;
  }
}

// A text typed faster than the game reads waits for room in the buffer
// instead of losing characters.
TEST(KeyScript, ScriptedKeysArriveInOrderAndWaitForRoom) {
  std::vector<ScriptedKey> keys;
  // Twenty presses are all due at 10 ms, more than the queue's capacity of 15.
  for (int i = 0; i < 20; ++i) keys.push_back({milliseconds(10), {static_cast<std::uint8_t>('a' + i), 0}});
  ScriptedKeys script(keys);
  KeyQueue queue;
  script.collect(milliseconds(9), queue);
  EXPECT_TRUE(queue.empty());
  // Only 15 presses fit; the other five wait in the script and are not dropped.
  script.collect(milliseconds(10), queue);
  EXPECT_EQ(queue.size(), KeyQueue::capacity);
  EXPECT_EQ(queue.pop().character, 'a');
  // One press was popped, so exactly one more ('p') moves in, and four are still waiting.
  script.collect(milliseconds(11), queue);
  EXPECT_FALSE(script.finished());
  std::string typed;
  while (!queue.empty()) typed += static_cast<char>(queue.pop().character);
  // The queue has been drained, so the last four (q to t) fit, and the script is finished.
  script.collect(milliseconds(12), queue);
  while (!queue.empty()) typed += static_cast<char>(queue.pop().character);
  EXPECT_EQ(typed, "bcdefghijklmnopqrst");
  EXPECT_TRUE(script.finished());
}

// A script takes at most three times its size: two bytes a character of a
// quoted text, fourteen a line with a time of its own (docs/text-and-keys.md).
TEST(KeyScript, HoldsAScriptInASmallMultipleOfItsSize) {
  // The bound is factor × script size + 64 bytes. For example, "+1 Up\n" is 6 bytes, so 100000
  // lines may hold 2.5 × 600000 bytes: 15 bytes a press, above the fourteen a line.
  const struct {
    const char* what;
    std::string script;
    std::size_t presses;
    double timesItsSize;
  } cases[] = {
      {"one quoted text", "0 \"" + std::string(1 << 20, 'a') + "\"\n", 1 << 20, 2.0},
      {"quoted texts of accented letters", "0 \"" + std::string(100'000, 'x') + "é\"\n1 \"é\"\n", 100'002, 2.0},
      {"a key a line, each at its own time", [] {
         std::string lines;
         for (int i = 0; i < 100'000; ++i) lines += "+1 Up\n";
         return lines;
       }(), 100'000, 2.5},
  };
  for (const auto& c : cases) {
    KeyScriptError error{};
    const KeyScript keys = parseKeyScript(c.script, &error);
    ASSERT_EQ(error.line, 0) << c.what << ": " << error.message;
    ASSERT_EQ(keys.size(), c.presses) << c.what;
    EXPECT_LE(static_cast<double>(keys.heldBytes()), c.timesItsSize * static_cast<double>(c.script.size()) + 64)
        << c.what;
  }
}

// Runs of presses at one time, and times that come back to an earlier one,
// are handed over in order, each at its time.
TEST(KeyScript, PressesComeInOrderAcrossRunsOfOneTime) {
  // The times run 1, 1, 2, 2, then back to 1, then 3.
  const std::vector<ScriptedKey> listed = {
      {seconds(1), {'a', 0}}, {seconds(1), {'b', 0}}, {seconds(2), {0, 72}},
      {seconds(2), {'c', 0}}, {seconds(1), {'d', 0}}, {seconds(3), {'e', 0}},
  };
  // Building a KeyScript keeps the listed order and times, as the loop below checks.
  const KeyScript keys(listed);
  ASSERT_EQ(keys.size(), listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    EXPECT_EQ(keys[i].at, listed[i].at) << i;
    EXPECT_EQ(keys[i].key, listed[i].key) << i;
  }
  ScriptedKeys script(keys);
  KeyQueue queue;
  std::vector<std::pair<VirtualTime, KeyPress>> typed;
  // Collects every 500 ms. 'd', listed at 1 s, comes after 'c', so it is handed over at 2 s: a
  // press never overtakes the one listed before it.
  for (VirtualTime now = 0; now <= seconds(3); now += milliseconds(500)) {
    script.collect(now, queue);
    while (!queue.empty()) typed.emplace_back(now, queue.pop());
  }
  const std::vector<std::pair<VirtualTime, KeyPress>> expected = {
      {seconds(1), {'a', 0}}, {seconds(1), {'b', 0}}, {seconds(2), {0, 72}},
      {seconds(2), {'c', 0}}, {seconds(2), {'d', 0}}, {seconds(3), {'e', 0}},
  };
  EXPECT_EQ(typed, expected);
  EXPECT_TRUE(script.finished());
}

}  // namespace
}  // namespace ruxa
