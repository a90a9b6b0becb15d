#pragma once
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/platform/distinct_pictures.h"
#include "services/platform/key_script.h"
#include "services/platform/pacer.h"
#include "services/platform/platform.h"
#include "services/platform/process_shell.h"
#include "services/platform/sdl/gamepads.h"
#include "services/platform/sdl/handover.h"
#include "services/platform/sdl/key_translator.h"
#include "services/platform/sdl/sdl_bell.h"
#include "services/platform/sdl/sdl_session.h"
#include "services/platform/sdl/wakeable_clock.h"
#include "services/platform/sdl/window_view.h"
#include "services/platform/sdl/window_waker.h"
#include "services/platform/window/window.h"
#include "services/platform/window_settings.h"

namespace ruxa {

// The status of a run that ends because the player closed the window: a
// normal end chosen by the player, though the files stay as they are.
constexpr int windowClosedStatus = 0;

// How far a still game may run ahead before it sleeps (Pacer): a key wakes
// it at once and the schedule follows, so this costs no latency, and it
// wakes about 20 times a second instead of 200.
constexpr RealTime stillLead = 50'000'000;  // 50 ms

// The game in a window: real time follows virtual time, the picture is
// presented when it changed, the keyboard is read as the player's layout
// types, and scripted keys are merged in by virtual time exactly as a
// headless run does, so both give the same game.
//
// Two threads: the game runs on its own (it calls the Display, KeyInput,
// TimeKeeper and Bell sides, and sleeps to its deadlines), and the thread
// that calls run() keeps the window, its events and its presents, as SDL
// wants. They meet only in the Handover.
class SdlPlatform : public Window, public Display, public KeyInput, public TimeKeeper, public Bell {
 public:
  // Throws std::runtime_error when the window cannot be opened.
  SdlPlatform(std::filesystem::path gameFolder, KeyScript keys, WindowOptions options);
  ~SdlPlatform() override;

  Platform& platform() override { return platform_; }
  void run(const std::function<void()>& game) override;

  // The game's side.
  void refresh(const Frame& frame) override;
  void collect(VirtualTime now, KeyQueue& queue) override;
  void reach(VirtualTime now) override;
  void ring() override;
  void setContext(KeyContext context) override { gamepads_.setContext(context); }

 private:
  void wakeWindow();
  void handle(const SDL_Event& event);
  void addKey(KeyPress press);
  void takeScreenshot();
  void showTitle(const std::string& title);
  void rememberWindow();
  int waitMs();
  void showPicture();
  void present(VirtualTime at);
  void logPacing(const char* what, RealTime at, VirtualTime virtualAt);

  SdlSession session_;
  WakeableClock clock_;  // both threads read it; the window's wakes the game's
  Handover handover_;
  ProcessShell shell_;
  Platform platform_;
  // RUXA_PACING_LOG names a file for the pacing measurements: what happened
  // when (real and virtual time), and how long it took. Both threads write
  // whole lines to it; stdio locks the file for each.
  std::FILE* pacingLog_ = nullptr;

  // The game's thread only.
  Pacer pacer_;
  DistinctPictures pictures_;
  ScriptedKeys keys_;
  VirtualTime now_ = 0;
  VirtualTime nextPaceLog_ = 0;

  // The window's thread only.
  std::optional<std::filesystem::path> settingsFile_;  // where the window is remembered
  std::optional<WindowSettings> saved_;                // as it was remembered
  WindowView view_;
  WindowWaker waker_;  // the game's thread wakes the window through it
  KeyTranslator translator_;
  Gamepads gamepads_;  // its context is set from the game's thread, atomically
  SdlBell bell_;
  Frame shown_;  // the picture on screen
  VirtualTime shownAt_ = 0;
  RealTime lastPresent_ = 0;
  std::filesystem::path screenshots_;  // where screenshots go
  RealTime titleUntil_ = 0;            // when the title says "Ruxa" again; 0: it does
};

}  // namespace ruxa
