#include "services/platform/pacer.h"

#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace ruxa {

#ifdef SYS_sched_getattr  // a system without the call (a browser) has no slices to ask for
namespace {

// The kernel's sched_attr as first defined (48 bytes): the C library has no
// wrapper for the call, and <linux/sched/types.h> clashes with <sched.h>.
struct SchedAttr {
  std::uint32_t size = sizeof(SchedAttr);
  std::uint32_t policy = 0;
  std::uint64_t flags = 0;
  std::int32_t nice = 0;
  std::uint32_t priority = 0;
  std::uint64_t runtime = 0;  // for a normal thread: the time slice it asks for
  std::uint64_t deadline = 0;
  std::uint64_t period = 0;
};
static_assert(sizeof(SchedAttr) == 48);

constexpr std::uint64_t shortSlice = 300'000;  // 0.3 ms; the kernel's own is about 1.4 ms

}  // namespace
#endif

bool requestShortTimeSlices() {
#ifdef SYS_sched_getattr
  SchedAttr attr;
  // Only a normal thread's slice; its nice value and policy stay as they are.
  if (syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0 || attr.policy != SCHED_OTHER) return false;
  attr.runtime = shortSlice;
  return syscall(SYS_sched_setattr, 0, &attr, 0) == 0;
#else
  return false;
#endif
}

RealTime SteadyClock::now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return RealTime{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void SteadyClock::sleepUntil(RealTime deadline) {
  const timespec until{static_cast<time_t>(deadline / 1'000'000'000), static_cast<long>(deadline % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

int Pacer::speedFrom(const char* setting) {
  if (!setting || !*setting) return 1;
  int speed = 0;
  for (const char* c = setting; *c; ++c) {
    if (*c < '0' || *c > '9') return 1;
    speed = speed * 10 + (*c - '0');
    if (speed > maxSpeed) return 1;
  }
  return speed == 0 ? 1 : speed;
}

void Pacer::reach(VirtualTime now) {
  reached_ = now;
  const RealTime real = clock_.now();
  if (!started_) {
    started_ = true;
    realOrigin_ = real;
    virtualOrigin_ = now;
    return;
  }
  const RealTime deadline = deadlineOf(now);
  if (real - deadline > resyncLag) {
    realOrigin_ = real;
    virtualOrigin_ = now;
    ++resyncs_;
  } else if (deadline - real >= (still() ? stillLead_ : wakeInterval)) {
    clock_.sleepUntil(deadline);
  }
}

void Pacer::keyTaken() {
  if (still()) {
    const RealTime early = deadlineOf(reached_) - clock_.now();
    if (early > 0) realOrigin_ -= early;
  }
  stirredAt_ = reached_;
}

bool Pacer::pictureDue(std::uint64_t revision, bool windowReady) {
  if (handedRevision_ == revision || !windowReady) return false;
  const RealTime real = clock_.now();
  const RealTime due = started_ ? deadlineOf(reached_) : real;  // when this picture's time comes
  if (real - due > catchUpSlack) return false;
  const RealTime at = std::max(real, due);
  if (handedRevision_ && at - lastPicture_ < presentInterval) return false;
  // A key cuts a sleep short; the picture still waits for its time.
  if (at > real)
    while (clock_.now() < at) clock_.sleepUntil(at);
  handedRevision_ = revision;
  stirredAt_ = reached_;
  lastPicture_ = at > real ? clock_.now() : real;
  return true;
}

}  // namespace ruxa
