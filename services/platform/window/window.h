#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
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

// The module's two symbols. First a plain C string, the build it comes from
// (a hash made at build time of what crosses between the two, the same in
// both: window_build_identity.h), which the program reads and compares before
// any C++ object crosses, so that a module left from another build is
// refused rather than called with objects it misreads. Then its entry point,
// which compares the program's build too: returns the opened window, or null
// with the player's message in `error` (no display, no window). Never throws.
constexpr const char* buildIdentitySymbol = "ruxa_window_build_identity";
constexpr const char* openWindowSymbol = "ruxa_window_open";
using OpenWindowFunction = Window* (*)(const char* buildIdentity, WindowRequest* request, std::string* error);

// The player's line for a module from another build (`where`: the module's
// path and " : ", or nothing), the builds named by the start of their
// identities; a module that names none is older than the names. Inline: each
// side words it with its own code.
inline std::string otherBuildMessage(const std::string& where, std::string_view window, std::string_view program) {
  constexpr std::size_t shown = 12;
  const std::string builds = window.empty() ? "elle ne dit pas laquelle"
                                            : "construction " + std::string(window.substr(0, shown)) +
                                                  ", ce programme : " + std::string(program.substr(0, shown));
  return "la fenêtre installée vient d'une autre construction du jeu (" + where + builds + ")" + playHeadlessAdvice;
}

}  // namespace ruxa
