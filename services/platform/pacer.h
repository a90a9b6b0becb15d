#pragma once
#include <cstdint>
#include <optional>

#include "services/clock/virtual_time.h"

namespace ruxa {

// Nanoseconds on a steady clock, from an arbitrary origin.
using RealTime = std::int64_t;

// The real clock a window paces itself against. Tests give a fake one.
class RealClock {
 public:
  virtual ~RealClock() = default;
  virtual RealTime now() = 0;
  virtual void sleepUntil(RealTime deadline) = 0;
};

// The machine's monotonic clock; sleeps to an absolute deadline, so an
// interrupted or late sleep never shifts the next one.
class SteadyClock : public RealClock {
 public:
  RealTime now() override;
  void sleepUntil(RealTime deadline) override;
};

// Makes real time follow virtual time. Each virtual instant has a fixed real
// deadline counted from the first one, so late wake-ups never add up. Being a
// little behind is made up by running without sleep; being far behind (a
// dragged window, a suspended process) moves the origin instead, so the game
// does not race through the time it missed. Being a little ahead is let be:
// the game sleeps only once it is wakeInterval ahead, which spares the
// machine a wake-up per millisecond, and a present first waits for the exact
// deadline of the picture it shows.
class Pacer {
 public:
  static constexpr RealTime resyncLag = 100'000'000;           // 100 ms
  static constexpr RealTime presentInterval = 1'000'000'000 / 70;  // at most about 70 pictures a second
  static constexpr RealTime catchUpSlack = 2'000'000;             // 2 ms
  static constexpr RealTime wakeInterval = 4'000'000;             // 4 ms

  explicit Pacer(RealClock& clock) : clock_(clock) {}

  // Lets real time catch up with virtual time `now`: sleeps until its
  // deadline once that is wakeInterval away or more.
  void reach(VirtualTime now);

  // Whether to present a frame of this revision now: only a picture that
  // differs from the one on screen (or a window that lost its picture,
  // `stale`), never sooner than presentInterval after the last present, and
  // not while the game is more than catchUpSlack behind: a present that
  // blocks (waiting for the screen's refresh) would otherwise follow another
  // and the game would never catch up. On a yes it first sleeps until the
  // deadline of the time last reached, and counts the present as made then.
  bool presentDue(std::uint64_t revision, bool stale = false);

  // The real deadline of a virtual instant, as the pacer now reckons it.
  RealTime deadlineOf(VirtualTime time) const { return realOrigin_ + (time - virtualOrigin_); }
  int resyncs() const { return resyncs_; }

 private:
  RealClock& clock_;
  bool started_ = false;
  RealTime realOrigin_ = 0;
  VirtualTime virtualOrigin_ = 0;
  VirtualTime reached_ = 0;
  int resyncs_ = 0;
  std::optional<std::uint64_t> shownRevision_;
  RealTime lastPresent_ = 0;
};

}  // namespace ruxa
