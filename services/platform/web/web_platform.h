#pragma once
#include <emscripten/html5.h>

#include <filesystem>
#include <vector>

#include "services/platform/distinct_pictures.h"
#include "services/platform/key_script.h"
#include "services/platform/pacer.h"
#include "services/platform/platform.h"
#include "services/platform/web/canvas_view.h"
#include "services/platform/web/web_clock.h"

namespace ruxa {

// The game in a web page, on one thread with the browser. Real time follows
// virtual time as in the window (the same Pacer), and the game gives the page
// back to the browser whenever it waits. The canvas is drawn when the frame
// changed; keydown events on the canvas go into the keyboard buffer by the
// window's rules; scripted keys are merged in by virtual time, so a replay is
// the same game as headless. No program can be run in a browser: the command
// interpreter never finds one.
//
// `paced` false runs a replay as fast as the browser allows, yielding to it
// now and then, as a headless run does.
class WebPlatform : public Display, public KeyInput, public TimeKeeper, public Bell, public CommandShell {
 public:
  WebPlatform(std::filesystem::path gameFolder, KeyScript keys, bool paced);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  Platform& platform() { return platform_; }

  // Shows the last picture and tells the page that the game ended.
  void finish(const Frame& frame, int status);

  void refresh(const Frame& frame) override;
  void collect(VirtualTime now, KeyQueue& queue) override;
  void reach(VirtualTime now) override;
  void ring() override;
  Outcome run(const std::filesystem::path&, const std::vector<std::string>&, const std::filesystem::path&,
              const Waited&) override {
    return Outcome::NotRunnable;
  }

  // A keydown on the canvas; true when the page keeps it from the browser.
  bool keyDown(const EmscriptenKeyboardEvent& event);

 private:
  BrowserClock clock_;
  Pacer pacer_{clock_};
  DistinctPictures pictures_;
  bool paced_;
  ScriptedKeys scripted_;
  KeyQueue typed_;  // typed on the page, not yet in the game's queue
  CanvasView view_;
  RealTime lastPicture_ = 0;  // unpaced runs only
  VirtualTime nextSample_ = 0;
  Platform platform_;
};

}  // namespace ruxa
