#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "services/platform/pacer.h"
#include "services/platform/platform.h"
#include "services/platform/sdl/key_translator.h"
#include "services/platform/sdl/sdl_bell.h"
#include "tools/editing/stage.h"
#include "tools/editing_window/editor_window.h"

namespace ruxa::editing {

// The window as a play-test's platform, on the editor's one thread: at each
// millisecond of the game's time it paces real time, takes the window's
// events (the keys as the game reads them, through the game's own key
// translation), and shows the picture when it changed. Closing the window
// ends the play-test at the next poll, and then the editor.
class PlaySeat : public Display, public KeyInput, public TimeKeeper, public Bell {
 public:
  PlaySeat(EditorWindow& window, SdlBell& bell, std::vector<std::string> lines)
      : window_(window), bell_(bell), lines_(std::move(lines)) {}

  Seat seat() { return {*this, *this, *this, *this}; }
  bool windowClosed() const { return closed_; }

  void refresh(const Frame& frame) override;
  void collect(VirtualTime now, KeyQueue& queue) override;
  void reach(VirtualTime now) override;
  void ring() override { bell_.ring(); }

 private:
  void takeEvents();

  EditorWindow& window_;
  SdlBell& bell_;
  std::vector<std::string> lines_;
  SteadyClock clock_;
  Pacer pacer_{clock_};
  KeyTranslator translator_;
  std::vector<KeyPress> typed_;
  bool closed_ = false;
  bool stale_ = false;
};

}  // namespace ruxa::editing
