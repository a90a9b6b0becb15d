#pragma once
#include <SDL.h>

#include <mutex>

namespace ruxa {

// Wakes the window's thread, waiting for events, from the game's thread.
//
// SDL_PushEvent wakes a waiting window by sending an X event to it over a
// second connection of SDL's own. The server orders the requests of one
// connection, not those of two: a wake sent just before the game ended
// could reach the server after the window's destruction on SDL's main
// connection, and Xlib then ended the program with status 1 and "X Error of
// failed request: BadWindow ... X_SendEvent" (2 closes in 44). On X11 the
// wake goes over a connection of ours instead, and settle() makes a round
// trip on it before the window may go: the server has then handled every
// wake sent. Elsewhere (Wayland, SDL's stand-in drivers) SDL's own wake is
// used: it names no window.
class WindowWaker {
 public:
  // On the window's thread, with the window open.
  explicit WindowWaker(SDL_Window* window);
  ~WindowWaker();
  WindowWaker(const WindowWaker&) = delete;
  WindowWaker& operator=(const WindowWaker&) = delete;

  // From any thread.
  void wake();
  // On the window's thread once nothing can wake it any more (the game's
  // thread has ended), before the window is destroyed.
  void settle();

 private:
  std::mutex mutex_;
  void* display_ = nullptr;  // our own X connection, when the window is an X window
  unsigned long window_ = 0;
  unsigned long wakeAtom_ = 0;
  Uint32 wakeEvent_ = 0;  // SDL's event, elsewhere
};

}  // namespace ruxa
