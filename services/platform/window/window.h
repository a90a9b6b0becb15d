#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "services/platform/key_script.h"
#include "services/platform/platform.h"

namespace ruxa {

// The window as the program sees it. Its backend (SDL and the ~46 libraries
// under it) lives in a module of its own, ruxa-window.so, loaded only when a
// window is opened, so that a headless run never maps them. This header is
// the whole contract between the two: the module calls back into the
// program's own services (exported by the program), and keeps no state of
// its own that the program also keeps.

struct WindowOptions {
  bool fullscreen = false;
  int scale = 0;  // 0: the largest whole scale that fits the desktop
};

// What the program asks the module for.
struct WindowRequest {
  std::filesystem::path gameFolder;
  KeyScript keys;
  WindowOptions options;
};

class Window {
 public:
  virtual ~Window() = default;

  // The game's side of the window, handed to the services.
  virtual Platform& platform() = 0;

  // Runs `game` on a thread of its own and keeps the window until it
  // returns; a closed window ends the game at its next sync. Rethrows what
  // escaped `game`.
  virtual void run(const std::function<void()>& game) = 0;
};

// What every refusal to open a window says the player can do instead:
// nothing is seen without a window, so a run without one is only for
// scripted runs.
constexpr const char* playHeadlessAdvice = " ; --headless ne sert qu'aux parties scriptées (--keys), sans fenêtre";

// The desktop's id of the game, which its window's class names.
constexpr const char* gameAppId = "org.ruxa.ruxa";

// Raised with every change to the types above, so that a module left from
// another build is refused rather than called with objects it misreads.
constexpr int windowContractVersion = 1;

// The module's one entry point, looked up by this name. Returns the opened
// window, or null with the player's message in `error` (no display, no
// window, another contract version). Never throws.
constexpr const char* openWindowSymbol = "ruxa_open_window";
using OpenWindowFunction = Window* (*)(int contractVersion, WindowRequest* request, std::string* error);

}  // namespace ruxa
