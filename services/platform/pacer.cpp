#include "services/platform/pacer.h"

#include <algorithm>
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
  } else if (deadline - real >= wakeInterval) {
    clock_.sleepUntil(deadline);
  }
}

bool Pacer::presentDue(std::uint64_t revision, bool stale) {
  if (!stale && shownRevision_ == revision) return false;
  const RealTime real = clock_.now();
  const RealTime due = started_ ? deadlineOf(reached_) : real;  // when this picture's time comes
  if (real - due > catchUpSlack) return false;
  const RealTime at = std::max(real, due);
  if (shownRevision_ && at - lastPresent_ < presentInterval) return false;
  if (at > real) clock_.sleepUntil(at);
  shownRevision_ = revision;
  lastPresent_ = at > real ? clock_.now() : real;
  return true;
}

}  // namespace ruxa
