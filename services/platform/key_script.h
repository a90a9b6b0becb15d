#pragma once
#include <filesystem>
#include <cstdint>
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

// A script's presses, held as runs of presses typed at one time: two bytes
// a press and twelve a run, so that a quoted text of millions of characters
// takes twice its size (docs/text-and-keys.md gives the bound).
class KeyScript {
 public:
  KeyScript() = default;
  // A list written press by press (the solver's recorder, tests).
  KeyScript(const std::vector<ScriptedKey>& keys);
  void add(VirtualTime at, KeyPress key);
  void reserve(std::size_t runs, std::size_t presses);

  std::size_t size() const { return presses_.size(); }
  bool empty() const { return presses_.empty(); }
  ScriptedKey operator[](std::size_t i) const;
  ScriptedKey back() const { return (*this)[size() - 1]; }
  // Written out press by press, for whoever wants the whole list.
  operator std::vector<ScriptedKey>() const;

  std::size_t runs() const { return times_.size(); }
  VirtualTime runTime(std::size_t run) const { return times_[run]; }
  std::size_t runEnd(std::size_t run) const { return ends_[run]; }
  KeyPress press(std::size_t i) const { return presses_[i]; }
  // The memory the presses take, in bytes.
  std::size_t heldBytes() const {
    return times_.capacity() * sizeof(VirtualTime) + ends_.capacity() * sizeof(std::uint32_t) +
           presses_.capacity() * sizeof(KeyPress);
  }

 private:
  std::vector<VirtualTime> times_;   // each run's time
  std::vector<std::uint32_t> ends_;  // one past each run's last press
  std::vector<KeyPress> presses_;
};

struct KeyScriptError {
  int line;
  std::string message;
};

// Parses a script; the first malformed line is reported with its number.
// Besides the text, it takes at most what the presses it holds take.
KeyScript parseKeyScript(std::string_view text, KeyScriptError* error);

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
  explicit ScriptedKeys(KeyScript keys) : keys_(std::move(keys)) {}
  void collect(VirtualTime now, KeyQueue& queue) {
    while (!finished() && keys_.runTime(run_) <= now && queue.push(keys_.press(next_)))
      if (++next_ == keys_.runEnd(run_)) ++run_;
  }
  bool finished() const { return next_ == keys_.size(); }
  VirtualTime nextAt() const { return finished() ? std::numeric_limits<VirtualTime>::max() : keys_.runTime(run_); }

 private:
  KeyScript keys_;
  std::size_t next_ = 0;
  std::size_t run_ = 0;
};

}  // namespace ruxa
