#pragma once
#include <string>

namespace ruxa {

// SDL's own start and end around everything else of a window. Refuses to
// start where no display is named or none answers, rather than let SDL fall
// back to a driver that draws nowhere: throws std::runtime_error with the
// message for the player, followed by `advice` (what else to do). The
// windows' class (X11's WM_CLASS, Wayland's app id) is `appId`, when given:
// docks and task bars tie a window to the desktop entry of that name.
class SdlSession {
 public:
  explicit SdlSession(const std::string& advice, const char* appId = nullptr);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

}  // namespace ruxa
