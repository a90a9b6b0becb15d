#include "services/platform/pacer.h"

#include <cerrno>
#include <time.h>

namespace ruxa {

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
  } else if (deadline > real) {
    clock_.sleepUntil(deadline);
  }
}

bool Pacer::presentDue(std::uint64_t revision, bool stale) {
  if (!stale && shownRevision_ == revision) return false;
  const RealTime real = clock_.now();
  if (shownRevision_ && real - lastPresent_ < presentInterval) return false;
  if (started_ && real - deadlineOf(reached_) > catchUpSlack) return false;
  shownRevision_ = revision;
  lastPresent_ = real;
  return true;
}

}  // namespace ruxa
