#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace ruxa {

// One key press as the keyboard gives it: a character code, or 0 and a scan
// code for a key without a character.
struct KeyPress {
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;
  bool operator==(const KeyPress&) const = default;
};

// The keyboard's type-ahead buffer. Like the PC keyboard buffer of the time it
// holds 15 presses; a press that finds it full is refused (the caller sounds
// the bell), so keys held through a long jump cannot pile up into a minute of
// walking afterwards.
class KeyQueue {
 public:
  static constexpr std::size_t capacity = 15;

  bool push(KeyPress key) {
    if (count_ == capacity) return false;
    keys_[(first_ + count_) % capacity] = key;
    ++count_;
    return true;
  }
  bool empty() const { return count_ == 0; }
  bool full() const { return count_ == capacity; }
  std::size_t size() const { return count_; }
  // The press `i` places after the first, without taking it.
  KeyPress peek(std::size_t i) const { return keys_[(first_ + i) % capacity]; }
  KeyPress pop() {
    KeyPress key = keys_[first_];
    first_ = (first_ + 1) % capacity;
    --count_;
    return key;
  }
  void clear() { count_ = 0; }

 private:
  std::array<KeyPress, capacity> keys_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace ruxa
