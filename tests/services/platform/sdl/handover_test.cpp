#ifdef RUXA_WINDOW
#include "services/platform/sdl/handover.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "scenarios/scenario.h"

namespace ruxa {

struct HandoverLockProbe {
  static std::mutex& lock(Handover& handover) { return handover.mutex_; }
};

namespace {

Frame frameOf(std::uint8_t value) {
  Frame frame;
  frame.pixels.fill(value);
  frame.palette.fill(Rgb6{value, value, value});
  frame.revision = value;
  return frame;
}

// A picture is taken once, and the window counts as busy from the hand-over
// until it has presented it, so the game hands over no picture that would
// wait behind a slow present.
TEST(Handover, APictureIsTakenOnceAndTheWindowIsBusyUntilPresented) {
  Handover handover;
  Frame shown;
  EXPECT_TRUE(handover.windowReady());
  EXPECT_FALSE(handover.takePicture(shown));

  handover.publish(frameOf(7), 1234);
  EXPECT_FALSE(handover.windowReady()) << "handed over, not yet taken";
  EXPECT_EQ(handover.takePicture(shown), VirtualTime{1234});
  EXPECT_EQ(shown.pixels[screenBytes - 1], 7);
  EXPECT_EQ(shown.palette[255], (Rgb6{7, 7, 7}));
  EXPECT_EQ(shown.revision, 7u);
  EXPECT_FALSE(handover.takePicture(shown)) << "the same picture twice";
  EXPECT_FALSE(handover.windowReady()) << "taken, not yet presented";
  handover.presented();
  EXPECT_TRUE(handover.windowReady());
}

// The player's presses reach the game in the order typed. As on the PC, no
// more than a keyboard buffer waits, and a press that finds the game's queue
// full is lost and says so.
TEST(Handover, KeysKeepTheirOrderAndOverflowIsReported) {
  Handover handover;
  for (std::uint8_t c = 1; c <= KeyQueue::capacity; ++c) EXPECT_TRUE(handover.addKey({c, 0}));
  EXPECT_FALSE(handover.addKey({99, 0})) << "more than a buffer waiting";

  KeyQueue queue;
  for (int i = 0; i < 10; ++i) queue.push({200, 0});
  EXPECT_FALSE(handover.takeKeys(queue)) << "only 5 of 15 fit";
  for (int i = 0; i < 10; ++i) queue.pop();
  for (std::uint8_t c = 1; c <= 5; ++c) EXPECT_EQ(queue.pop(), (KeyPress{c, 0}));
  EXPECT_TRUE(queue.empty());
  EXPECT_TRUE(handover.takeKeys(queue)) << "nothing left to lose";
  EXPECT_TRUE(queue.empty());
}

// The two threads at full speed: every picture the window takes is one whole
// picture, never half of one and half of the next.
TEST(Handover, APictureTakenWhileTheGameHandsOverIsNeverTorn) {
  Handover handover;
  std::atomic<bool> done = false;
  std::thread game([&] {
    for (int i = 0; i < 2000; ++i) handover.publish(frameOf(static_cast<std::uint8_t>(i)), i);
    done = true;
  });
  Frame shown;
  int taken = 0;
  while (!done || taken == 0) {
    if (!handover.takePicture(shown)) continue;
    ++taken;
    handover.presented();
    const std::uint8_t value = shown.pixels[0];
    ASSERT_TRUE(std::all_of(shown.pixels.begin(), shown.pixels.end(), [&](std::uint8_t p) { return p == value; }));
    ASSERT_EQ(shown.palette[255].red, value);
  }
  game.join();
}

// Every call of either side takes the lock: held by the test, it keeps each
// call waiting (the thread is seen asleep in the kernel's wait for a lock)
// until it is let go. Whether the threads happen to interleave plays no part.
TEST(Handover, EveryCallWaitsForTheLock) {
  const std::pair<const char*, std::function<void(Handover&)>> calls[] = {
      {"windowReady", [](Handover& h) { h.windowReady(); }},
      {"publish", [](Handover& h) { h.publish(frameOf(1), 1); }},
      {"takeKeys", [](Handover& h) { KeyQueue queue; h.takeKeys(queue); }},
      {"ringBell", [](Handover& h) { h.ringBell(); }},
      {"closed", [](Handover& h) { h.closed(); }},
      {"finish", [](Handover& h) { h.finish(); }},
      {"takePicture", [](Handover& h) { Frame into; h.takePicture(into); }},
      {"presented", [](Handover& h) { h.presented(); }},
      {"addKey", [](Handover& h) { h.addKey({1, 0}); }},
      {"takeBell", [](Handover& h) { h.takeBell(); }},
      {"close", [](Handover& h) { h.close(); }},
      {"finished", [](Handover& h) { h.finished(); }},
  };
  for (const auto& entry : calls) {
    // Not a structured binding: clang 14 cannot capture one in the lambda below.
    const auto& call = entry.second;
    SCOPED_TRACE(entry.first);
    Handover handover;
    std::unique_lock held(HandoverLockProbe::lock(handover));
    std::atomic<pid_t> thread = 0;
    std::atomic<bool> done = false;
    std::thread caller([&] {
      thread = static_cast<pid_t>(::syscall(SYS_gettid));
      call(handover);
      done = true;
    });
    // Until the call has either returned (no lock) or gone to sleep on it.
    bool waiting = false;
    while (!done && !waiting) {
      if (thread == 0) continue;
      const std::string syscall = testing::readFile("/proc/self/task/" + std::to_string(thread) + "/syscall");
      waiting = syscall.rfind(std::to_string(SYS_futex) + " ", 0) == 0;
      std::this_thread::yield();
    }
    EXPECT_FALSE(done) << "the call ran while the lock was held";
    held.unlock();
    caller.join();
    EXPECT_TRUE(done);
  }
}

}  // namespace
}  // namespace ruxa
#endif
