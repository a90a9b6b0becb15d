#include "services/platform/pacer.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace ruxa {
namespace {

constexpr RealTime ms = 1'000'000;
// The window shows at most 70 pictures a second: no two presents closer.
constexpr RealTime fastestPresents = 1'000'000'000 / 70;
// The game sleeps once it is 4 ms ahead, and hands a picture over no later
// than 0.5 ms after its time.
constexpr RealTime wakeEvery = 4 * ms;
constexpr RealTime pictureSlack = 500'000;

// Real time that moves only when the test says so, or when the pacer sleeps.
class FakeClock : public RealClock {
 public:
  RealTime oversleep = 0;
  int spins = 0;  // sleeps asked for a deadline already past
  RealTime t = 5'000 * ms;

  int cutShort = 0;  // this many sleeps end 1 ms before their deadline, as a key would end them

  RealTime now() override { return t; }
  void sleepUntil(RealTime deadline) override {
    if (deadline <= t) ++spins;
    if (cutShort > 0) {
      --cutShort;
      t = std::max(t, deadline - 1'000'000);
      return;
    }
    t = std::max(t, deadline) + oversleep;
  }
};

struct PacingCase {
  std::string name;
  RealTime oversleep = 0;          // every sleep wakes this late
  RealTime stallAt = -1;           // virtual time at which the process stalls...
  RealTime stall = 0;              // ...for this long
  RealTime presentBlocks = 0;      // every present keeps the window busy this long
  RealTime largeCostAt = -1;       // virtual time at which one operation costs...
  RealTime largeCost = 0;          // ...this much at once
  RealTime frameEvery = 5 * ms;    // the picture changes this often
  RealTime maxLag = 0;             // how late real time may be after reach
  int resyncs = 0;
};

class PacerTable : public testing::TestWithParam<PacingCase> {};

// Plays 10 s of virtual time the way the game's thread does: a sync every
// 1 ms with 50 us of work, a refresh after each, and the disturbances of the
// case. The window presents on its own thread: it is busy for presentBlocks
// after each picture it is handed, and the game does not wait for it.
TEST_P(PacerTable, FollowsVirtualTimeWithoutDriftOrBurst) {
  const PacingCase& c = GetParam();
  FakeClock clock;
  clock.oversleep = c.oversleep;
  Pacer pacer(clock);
  const RealTime start = clock.t;

  std::vector<RealTime> presents;
  RealTime windowBusyUntil = 0;
  RealTime worstLag = 0;
  VirtualTime v = 0;
  bool stalled = false, chargedLarge = false;
  long steps = 0;
  for (; v <= 10'000 * ms; ++steps) {
    pacer.reach(v);
    const RealTime lag = clock.t - pacer.deadlineOf(v);
    EXPECT_GT(lag, -wakeEvery) << "the game ran too far ahead at " << v;
    worstLag = std::max(worstLag, lag);

    const std::uint64_t revision = c.frameEvery ? static_cast<std::uint64_t>(v / c.frameEvery) : 0;
    const bool windowReady = clock.t >= windowBusyUntil;
    if (pacer.pictureDue(revision, windowReady)) {
      ASSERT_TRUE(windowReady) << "a picture handed to a busy window, at " << v;
      const RealTime late = clock.t - pacer.deadlineOf(v);
      EXPECT_GE(late, 0) << "a picture shown before its time, at " << v;
      EXPECT_LE(late, std::max(c.oversleep, pictureSlack)) << "a picture shown late, at " << v;
      presents.push_back(clock.t);
      windowBusyUntil = clock.t + c.presentBlocks;
    }

    clock.t += 50'000;  // the game's own work for one sync interval
    if (!stalled && c.stallAt >= 0 && v >= c.stallAt) {
      stalled = true;
      clock.t += c.stall;
    }
    if (!chargedLarge && c.largeCostAt >= 0 && v >= c.largeCostAt) {
      chargedLarge = true;
      v += c.largeCost;
    }
    v += 1 * ms;
  }

  EXPECT_EQ(clock.spins, 0) << "the pacer must sleep, never spin";
  EXPECT_LE(worstLag, c.maxLag) << "real time fell behind and stayed behind";
  EXPECT_EQ(pacer.resyncs(), c.resyncs);
  // No drift: the origin moves only by a stall it resynchronised after.
  const RealTime shift = pacer.deadlineOf(0) - start;
  if (c.resyncs == 0) {
    EXPECT_EQ(shift, 0);
  } else {
    EXPECT_NEAR(static_cast<double>(shift), static_cast<double>(c.stall), 2.0 * ms);
  }
  // No burst: presents keep their distance, however late the game runs.
  for (std::size_t i = 1; i < presents.size(); ++i)
    ASSERT_GE(presents[i] - presents[i - 1], fastestPresents) << "present " << i;
  // And they keep coming while the picture changes.
  if (c.frameEvery) {
    const RealTime longestGap = std::max(fastestPresents, c.presentBlocks) + wakeEvery + c.oversleep;
    EXPECT_GE(static_cast<RealTime>(presents.size()), steps * ms / longestGap);
  } else {
    EXPECT_EQ(presents.size(), 1u) << "an unchanged picture is presented once";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PacerTable,
    testing::Values(PacingCase{.name = "OnTime", .maxLag = 100'000},
                    PacingCase{.name = "Oversleeps2msEveryFrame", .oversleep = 2 * ms, .maxLag = 2 * ms},
                    PacingCase{.name = "Stall500ms", .stallAt = 3'000 * ms, .stall = 500 * ms, .maxLag = 100'000,
                               .resyncs = 1},
                    // The window presents on its own thread: however slow, it never makes the game late.
                    PacingCase{.name = "PresentBlocks17ms", .presentBlocks = 17 * ms, .maxLag = 100'000},
                    PacingCase{.name = "PresentBlocks40ms", .presentBlocks = 40 * ms, .maxLag = 100'000},
                    PacingCase{.name = "OneVeryLargeCost", .largeCostAt = 2'000 * ms, .largeCost = 3'000 * ms,
                               .maxLag = 100'000},
                    PacingCase{.name = "PictureNeverChanges", .frameEvery = 0, .maxLag = 100'000}),
    [](const testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

// A game that was held up (its own work, the machine) catches up without
// skipping the deadlines in between and without sleeping, and is on time
// again soon.
TEST(Pacer, CatchesUpAfterABriefDelay) {
  FakeClock clock;
  Pacer pacer(clock);
  pacer.reach(0);
  clock.t += 30 * ms;  // late, but not enough to resynchronise
  int sleepsWhileLate = 0;
  for (VirtualTime v = 1 * ms; v <= 30 * ms; v += 1 * ms) {
    const RealTime before = clock.t;
    pacer.reach(v);
    if (clock.t != before) ++sleepsWhileLate;
  }
  EXPECT_EQ(sleepsWhileLate, 0);
  // Then it is ahead, and sleeps to an exact deadline.
  VirtualTime v = 31 * ms;
  for (RealTime before = clock.t; clock.t == before; v += 1 * ms) {
    before = clock.t;
    pacer.reach(v);
    ASSERT_LT(v, 40 * ms) << "never slept";
  }
  EXPECT_EQ(clock.t, pacer.deadlineOf(v - 1 * ms));
  EXPECT_EQ(pacer.resyncs(), 0);
}

// A picture that changed while the window was busy is handed over once the
// window is ready, at the deadline of its own time though the game ran ahead,
// and no sleep is spent on a picture the window cannot take.
TEST(Pacer, HandsAPictureOverWhenTheWindowIsReadyAtItsDeadline) {
  FakeClock clock;
  Pacer pacer(clock);
  pacer.reach(0);
  EXPECT_TRUE(pacer.pictureDue(1, true));
  EXPECT_FALSE(pacer.pictureDue(1, true)) << "the same picture twice";
  clock.t += Pacer::presentInterval;
  pacer.reach(Pacer::presentInterval + 3 * ms);  // 3 ms ahead: no sleep yet
  const RealTime before = clock.t;
  EXPECT_FALSE(pacer.pictureDue(2, false));
  EXPECT_EQ(clock.t, before);
  EXPECT_TRUE(pacer.pictureDue(2, true));
  EXPECT_EQ(clock.t, pacer.deadlineOf(Pacer::presentInterval + 3 * ms));
}

// A window made faster for a test sleeps a tenth of the time, to the same
// schedule; only a plain whole number from 1 to 100 is taken as a speed.
TEST(Pacer, RunsFasterOnlyAtASpeedWrittenPlainly) {
  FakeClock clock;
  Pacer pacer(clock, Pacer::speedFrom("10"));
  pacer.reach(0);
  const RealTime start = clock.t;
  pacer.reach(1'000 * ms);
  EXPECT_EQ(clock.t - start, 100 * ms);

  const std::pair<const char*, int> settings[] = {
      {nullptr, 1}, {"", 1}, {"1", 1}, {"10", 10}, {"100", 100}, {"0", 1}, {"101", 1}, {"99999999999", 1},
      {"-5", 1},    {"+5", 1}, {"2.5", 1}, {" 5", 1}, {"5x", 1},
  };
  for (const auto& [setting, speed] : settings)
    EXPECT_EQ(Pacer::speedFrom(setting), speed) << (setting ? setting : "(none)");
}

// A key cuts the game's sleep short; a picture still waits for its time.
TEST(Pacer, APictureWaitsForItsTimeThoughAKeyCutsTheSleepShort) {
  FakeClock clock;
  Pacer pacer(clock);
  pacer.reach(0);
  EXPECT_TRUE(pacer.pictureDue(1, true));
  clock.t += Pacer::presentInterval;
  pacer.reach(Pacer::presentInterval + 3 * ms);  // 3 ms ahead: no sleep yet
  clock.cutShort = 2;
  EXPECT_TRUE(pacer.pictureDue(2, true));
  EXPECT_EQ(clock.t, pacer.deadlineOf(Pacer::presentInterval + 3 * ms));
}

// A still game (no new picture, no key) runs up to stillLead ahead and wakes
// that much less often; a key taken moves the schedule so that the game's
// time is now, and it is back to a wake every wakeInterval; a picture that
// changes by itself is handed over at its own deadline. Without a stillLead
// it keeps waking every wakeInterval (the page, whose sleep no key cuts
// short).
TEST(Pacer, AStillGameWakesSeldomUntilAKeyStirsIt) {
  for (const RealTime lead : {50 * ms, RealTime{0}}) {
    FakeClock clock;
    Pacer pacer(clock, 1, lead);
    VirtualTime v = 0;
    int sleeps = 0;
    RealTime worstLag = 0, mostAhead = 0;
    // Plays up to `until` of virtual time, a sync per millisecond with 50 us of work.
    auto play = [&](VirtualTime until) {
      for (; v < until; v += 1 * ms) {
        const RealTime before = clock.t;
        pacer.reach(v);
        if (clock.t != before) ++sleeps;
        worstLag = std::max(worstLag, clock.t - pacer.deadlineOf(v));
        mostAhead = std::max(mostAhead, pacer.deadlineOf(v) - clock.t);
        clock.t += 50'000;
      }
    };
    pacer.reach(0);
    ASSERT_TRUE(pacer.pictureDue(1, true));
    play(Pacer::stillAfter);
    EXPECT_LT(mostAhead, wakeEvery + 1 * ms) << "not still yet";

    sleeps = 0;
    play(Pacer::stillAfter + 1'000 * ms);
    // A second in steps of the lead (gaining 0.95 ms a sync: 53 syncs) or of wakeInterval (5 syncs).
    EXPECT_NEAR(sleeps, lead ? 19 : 200, 2) << "stillLead " << lead;
    EXPECT_LE(worstLag, 100'000) << "never behind";
    EXPECT_GE(mostAhead, lead - 1 * ms);  // the last sync before a sleep
    EXPECT_LT(mostAhead, std::max(lead, wakeEvery) + 1 * ms);

    // A key while the game is well ahead: its time becomes now, and it is
    // no more ahead than usual after it.
    for (int i = 0; i < 100 && pacer.deadlineOf(v - 1 * ms) - clock.t < 20 * ms; ++i) play(v + 1 * ms);
    const RealTime scheduled = pacer.deadlineOf(v - 1 * ms);
    pacer.keyTaken();
    EXPECT_EQ(pacer.deadlineOf(v - 1 * ms), lead ? clock.t : scheduled);
    sleeps = 0;
    worstLag = mostAhead = 0;
    const VirtualTime stirred = v;
    play(stirred + 200 * ms);
    EXPECT_LE(worstLag, 100'000);
    EXPECT_LT(mostAhead, wakeEvery + 1 * ms);
    EXPECT_GE(sleeps, 30) << "back to a wake every wakeInterval";
    // Its next picture goes out on time (the sync's own work after it).
    EXPECT_TRUE(pacer.pictureDue(2, true));
    const RealTime late = clock.t - pacer.deadlineOf(v - 1 * ms);
    EXPECT_TRUE(late >= 0 && late <= 50'000) << late;

    // Still again; then the picture starts changing by itself (every 5 ms):
    // each one is handed over at its deadline, and the game is stirred.
    play(v + Pacer::stillAfter + 100 * ms);
    std::uint64_t revision = 2;
    int handed = 0;
    worstLag = mostAhead = 0;
    for (const VirtualTime until = v + 300 * ms; v < until; v += 1 * ms) {
      pacer.reach(v);
      if (v % (5 * ms) == 0) ++revision;
      if (pacer.pictureDue(revision, true)) {
        ++handed;
        EXPECT_EQ(clock.t, pacer.deadlineOf(v)) << "a picture shown off its time";
      }
      if (handed) mostAhead = std::max(mostAhead, pacer.deadlineOf(v) - clock.t);
      clock.t += 50'000;
    }
    EXPECT_GE(handed, 15);
    EXPECT_LT(mostAhead, wakeEvery + 1 * ms) << "a changing picture stirs the game";
  }
}

// The kernel takes the request, on every kernel the game runs on (Debian
// 12's 6.1 takes it and ignores it), and leaves the thread's policy and nice
// value as they were; from Linux 6.12 the thread runs in 0.3 ms slices. A
// silent refusal would leave the game's wake-ups waiting behind a slow
// present again.
TEST(Pacer, TheGameThreadGetsShortTimeSlices) {
  bool taken = false;
  int policy = -1, nice = 0;
  std::string slice;
  std::thread([&] {
    const pid_t thread = static_cast<pid_t>(::syscall(SYS_gettid));
    ASSERT_EQ(::setpriority(PRIO_PROCESS, thread, 3), 0);
    taken = requestShortTimeSlices();
    policy = ::sched_getscheduler(0);
    nice = ::getpriority(PRIO_PROCESS, thread);
    std::ifstream sched("/proc/thread-self/sched");
    for (std::string line; std::getline(sched, line);)
      if (line.rfind("se.slice", 0) == 0) slice = line.substr(line.find(':') + 1);
  }).join();
  EXPECT_TRUE(taken);
  EXPECT_EQ(policy, SCHED_OTHER);
  EXPECT_EQ(nice, 3);
  utsname system{};
  uname(&system);
  int major = 0, minor = 0;
  std::sscanf(system.release, "%d.%d", &major, &minor);
  if (std::pair(major, minor) >= std::pair(6, 12)) {
    ASSERT_FALSE(slice.empty()) << "this kernel does not show the thread's slice";
    EXPECT_EQ(std::stol(slice), 300'000);
  }
}

}  // namespace
}  // namespace ruxa
