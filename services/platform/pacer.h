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

// Asks the kernel to run the calling thread in short time slices. The game's
// work comes in short bursts that must start on time; a thread with a short
// slice is let run at once when it wakes, before threads that work long (a
// software renderer's present), instead of waiting for their slice to end.
// Linux 6.12 and later; older kernels take the request and ignore it.
// Whether the kernel took it.
bool requestShortTimeSlices();

// Makes real time follow virtual time, on the game's thread. Each virtual
// instant has a fixed real deadline counted from the first one, so late
// wake-ups never add up. Being a little behind is made up by running without
// sleep; being far behind (a dragged window, a suspended process) moves the
// origin instead, so the game does not race through the time it missed.
// Being a little ahead is let be: the game sleeps only once it is
// wakeInterval ahead, which spares the machine a wake-up per millisecond,
// and a picture is handed to the window only at the exact deadline of the
// time it shows, so pictures keep their timing.
//
// A still game (no new picture handed over and no key taken for stillAfter
// of game time: a menu, a hero standing) may run up to stillLead ahead
// before it sleeps: it wakes about every stillLead instead of every
// wakeInterval. A key taken then moves the schedule earlier by as much as
// the game is ahead, so the key's effect is shown at once and its motion
// whole; the time given up passed while nothing moved. Only for a clock
// whose sleep a key press cuts short, so that the key is taken at once.
class Pacer {
 public:
  static constexpr RealTime resyncLag = 100'000'000;           // 100 ms
  static constexpr RealTime presentInterval = 1'000'000'000 / 70;  // at most about 70 pictures a second
  static constexpr RealTime catchUpSlack = 500'000;               // 0.5 ms
  static constexpr RealTime wakeInterval = 4'000'000;             // 4 ms
  static constexpr VirtualTime stillAfter = milliseconds(500);

  // `speed` makes the game run that many times faster than real time: 1 for
  // play; the tests run a window faster (speedFrom). Only the schedule
  // changes: the game's time, its keys and its pictures stay the same.
  explicit Pacer(RealClock& clock, int speed = 1, RealTime stillLead = 0)
      : clock_(clock), speed_(speed), stillLead_(stillLead) {}

  // The speed a setting asks for: a whole number from 1 to maxSpeed, or 1
  // for anything else (none, empty, 0, a sign, a fraction, too large).
  static constexpr int maxSpeed = 100;
  static int speedFrom(const char* setting);

  // Lets real time catch up with virtual time `now`: sleeps until its
  // deadline once that is wakeInterval away or more.
  void reach(VirtualTime now);

  // Whether to hand the window a frame of this revision now: only a picture
  // that differs from the last one handed over, only when the window is
  // ready for it (it presents on its own thread, and a picture that waited
  // for a slow present would be shown late), never sooner than
  // presentInterval after the last one, and not while the game is more than
  // catchUpSlack behind (running without sleep it gains about a millisecond
  // at each sync, so a later sync finds it on time and hands the picture
  // over then). On a yes it first sleeps until the deadline of the time last
  // reached.
  bool pictureDue(std::uint64_t revision, bool windowReady);

  // The game took a key: it is not still, and if it ran ahead while still,
  // its present time becomes now.
  void keyTaken();

  // The real deadline of a virtual instant, as the pacer now reckons it.
  RealTime deadlineOf(VirtualTime time) const { return realOrigin_ + (time - virtualOrigin_) / speed_; }
  int resyncs() const { return resyncs_; }

 private:
  RealClock& clock_;
  int speed_;
  RealTime stillLead_;
  bool started_ = false;
  RealTime realOrigin_ = 0;
  VirtualTime virtualOrigin_ = 0;
  VirtualTime reached_ = 0;
  int resyncs_ = 0;
  std::optional<std::uint64_t> handedRevision_;
  RealTime lastPicture_ = 0;
  VirtualTime stirredAt_ = 0;  // the last picture handed over or key taken

  bool still() const { return stillLead_ > 0 && reached_ - stirredAt_ >= stillAfter; }
};

}  // namespace ruxa
