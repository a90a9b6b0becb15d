#pragma once
// An X display for the window tests, and what a window manager or a player
// would do to the game's window: find it, close it, resize it.
#ifdef RUXA_WINDOW
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ruxa::testing {

// The exit status, or -1 when the program did not end within `seconds` (it
// is then killed).
int statusWithin(pid_t pid, double seconds);

class XDisplay {
 public:
  // The display DISPLAY names, or an Xvfb of our own when there is none and
  // Xvfb is installed; usable() tells.
  XDisplay();
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool usable() const { return display_ != nullptr; }
  // "DISPLAY=:N", for the programs the test starts.
  const std::string& environment() const { return environment_; }

  // The game's window of process `pid`: the top-level window with its
  // _NET_WM_PID and the game's icon; 0 when none has appeared within
  // `seconds`.
  unsigned long windowOf(pid_t pid, double seconds);
  // A window manager's close (the close button, Alt+F4): WM_DELETE_WINDOW.
  void close(unsigned long window);
  void resize(unsigned long window, int width, int height);
  // The window's size; 0 x 0 when it is gone.
  std::pair<int, int> size(unsigned long window);
  // A key pressed and let go in the window, as the keyboard would send it.
  void press(unsigned long window, const char* keyName);

 private:
  void* display_ = nullptr;
  pid_t server_ = 0;  // our Xvfb, when we started one
  std::string environment_;
};

}  // namespace ruxa::testing
#endif
