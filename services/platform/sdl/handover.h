#pragma once
#include <mutex>
#include <optional>
#include <vector>

#include "services/clock/virtual_time.h"
#include "services/platform/frame.h"
#include "services/platform/key_queue.h"

namespace ruxa {

// Where the game's thread and the window's thread meet. The game runs on a
// thread of its own so that a slow present (15 to 26 ms under software
// OpenGL) never holds virtual time up; SDL wants the window, its events and
// its presents on the main thread. The two share only what is here, under
// one mutex that is never held longer than a copy of the screen, so neither
// ever waits for the other's work. Knows nothing of SDL: the caller wakes the
// window when a game-side call says so.
class Handover {
 public:
  // The game's side.

  // Whether the window has taken and presented the last picture handed over.
  bool windowReady() const;
  // Hands a picture of virtual time `at` over; the window is busy with it
  // until it says it has presented it.
  void publish(const Frame& frame, VirtualTime at);
  // Moves the player's presses into the game's queue, in the order typed.
  // False when some found the queue full and were lost (the caller rings).
  bool takeKeys(KeyQueue& queue);
  void ringBell();
  bool closed() const;
  void finish();

  // The window's side.

  // Copies the picture handed over since the last call, and gives its
  // virtual time; nothing when there is none.
  std::optional<VirtualTime> takePicture(Frame& into);
  void presented();
  // False when the presses waiting for the game already fill a keyboard
  // buffer: the press is lost (the caller rings).
  bool addKey(KeyPress press);
  bool takeBell();
  void close();
  bool finished() const;

 private:
  friend struct HandoverLockProbe;  // the tests hold the lock to see that every call waits for it
  mutable std::mutex mutex_;
  Frame picture_;
  VirtualTime pictureAt_ = 0;
  bool pictureWaiting_ = false;  // handed over, not yet taken
  bool presenting_ = false;      // taken, not yet presented
  KeyQueue keys_;                // typed, not yet in the game's queue
  bool bell_ = false;
  bool closed_ = false;    // the player closed the window
  bool finished_ = false;  // the game has ended
};

}  // namespace ruxa
