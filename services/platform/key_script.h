#pragma once
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/clock/virtual_time.h"
#include "services/platform/key_queue.h"

namespace ruxa {

// Key presses given ahead of time, each with the virtual time at which it is
// typed. The text form has one event per line: a time ("12.5" seconds, or
// "+0.25" after the previous event) and a key name or a quoted text.
struct ScriptedKey {
  VirtualTime at;
  KeyPress key;
};

struct KeyScriptError {
  int line;
  std::string message;
};

// Parses a script; the first malformed line is reported with its number.
std::vector<ScriptedKey> parseKeyScript(std::string_view text, KeyScriptError* error);

// Seconds as written ("12.5", no sign, no exponent) as virtual time, without
// floating point drift. Nothing when malformed.
std::optional<VirtualTime> parseSeconds(std::string_view text);

// The press of a key name ("Up", "Ctrl+A", "F11", "Scan+104", ...), if the
// name is known. "Scan+N" is the press of a key without a character and
// with scan code N (1 to 255), for the keys that have no name of their own.
std::optional<KeyPress> keyByName(std::string_view name);

// How a script writes a press: its name, or its character as a quoted text
// ("\"é\""). Every press a keyboard gives has one; a character press is
// written by its character alone, which is all the game reads of it.
std::string keyScriptName(KeyPress key);

// Feeds a script into the keyboard queue as virtual time reaches each press.
// A press that finds the queue full waits for room, so typed texts arrive whole.
class ScriptedKeys {
 public:
  explicit ScriptedKeys(std::vector<ScriptedKey> keys) : keys_(std::move(keys)) {}
  void collect(VirtualTime now, KeyQueue& queue) {
    while (next_ < keys_.size() && keys_[next_].at <= now && queue.push(keys_[next_].key)) ++next_;
  }
  bool finished() const { return next_ == keys_.size(); }
  VirtualTime nextAt() const { return finished() ? std::numeric_limits<VirtualTime>::max() : keys_[next_].at; }

 private:
  std::vector<ScriptedKey> keys_;
  std::size_t next_ = 0;
};

}  // namespace ruxa
