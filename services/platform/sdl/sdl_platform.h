#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "services/platform/key_script.h"
#include "services/platform/pacer.h"
#include "services/platform/platform.h"
#include "services/platform/process_shell.h"
#include "services/platform/sdl/key_translator.h"
#include "services/platform/sdl/sdl_bell.h"
#include "services/platform/sdl/window_view.h"

namespace ruxa {

// The status of a run that ends because the player closed the window: a
// normal end chosen by the player, though the files stay as they are.
constexpr int windowClosedStatus = 0;

struct WindowOptions {
  bool fullscreen = false;
  int scale = 0;  // 0: the largest whole scale that fits the desktop
};

// The game in a window: real time follows virtual time, the picture is
// presented when it changed, the keyboard is read as the player's layout
// types, and scripted keys are merged in by virtual time exactly as a
// headless run does, so both give the same game.
class SdlPlatform : public Display, public KeyInput, public TimeKeeper, public Bell {
 public:
  // Throws std::runtime_error when the window cannot be opened.
  SdlPlatform(std::filesystem::path gameFolder, std::vector<ScriptedKey> keys, WindowOptions options);
  ~SdlPlatform() override;

  Platform& platform() { return platform_; }

  void refresh(const Frame& frame) override;
  void collect(VirtualTime now, KeyQueue& queue) override;
  void reach(VirtualTime now) override;
  void ring() override { bell_.ring(); }

 private:
  struct Session {  // SDL's own start and end around everything else
    Session();
    ~Session();
  };
  void logPacing(const char* what, RealTime at);

  Session session_;
  WindowView view_;
  KeyTranslator translator_;
  SteadyClock clock_;
  Pacer pacer_{clock_};
  ScriptedKeys keys_;
  SdlBell bell_;
  ProcessShell shell_;
  Platform platform_;
  static constexpr RealTime pumpInterval = 4'000'000;  // 4 ms
  RealTime lastPump_ = 0;
  VirtualTime now_ = 0;
  VirtualTime nextPaceLog_ = 0;
  // RUXA_PACING_LOG names a file for the pacing measurements: what happened
  // when (real and virtual time), and how long it took.
  std::FILE* pacingLog_ = nullptr;
};

}  // namespace ruxa
