#ifdef RUXA_WINDOW
#include "services/platform/sdl/wakeable_clock.h"

#include <gtest/gtest.h>

#include <thread>

namespace ruxa {
namespace {

constexpr RealTime second = 1'000'000'000;

// A key typed while the game sleeps wakes it at once; the bounds are far
// from the deadlines so that a busy machine cannot make this fail.
TEST(WakeableClock, AWakeCutsTheSleepShortAndIsNeverLost) {
  WakeableClock clock;
  const RealTime start = clock.now();
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    clock.wake();
  });
  clock.sleepUntil(start + 10 * second);
  waker.join();
  EXPECT_LT(clock.now() - start, 5 * second) << "the wake did not end the sleep";

  // A wake while nobody sleeps cuts the next sleep short, once.
  clock.wake();
  const RealTime before = clock.now();
  clock.sleepUntil(before + 10 * second);
  EXPECT_LT(clock.now() - before, 5 * second);

  // Without a wake a sleep lasts to its deadline.
  const RealTime deadline = clock.now() + second / 50;
  clock.sleepUntil(deadline);
  EXPECT_GE(clock.now(), deadline);
}

}  // namespace
}  // namespace ruxa
#endif
