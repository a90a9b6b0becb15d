#pragma once
#include <cstdint>

namespace ruxa {

// Game time is counted, never read from a clock: every service operation
// charges its cost in nanoseconds, so a run is the same on every machine.
using VirtualTime = std::int64_t;

constexpr VirtualTime microseconds(std::int64_t n) { return n * 1000; }
constexpr VirtualTime milliseconds(std::int64_t n) { return n * 1000 * 1000; }
constexpr VirtualTime seconds(std::int64_t n) { return n * 1000 * 1000 * 1000; }

}  // namespace ruxa
