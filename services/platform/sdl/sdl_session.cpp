#include "services/platform/sdl/sdl_session.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace ruxa {

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// SDL's stand-ins for a display draw into memory that nobody sees: a window
// opened there would run invisibly for ever. Only a player who asked for one
// by name gets it.
bool drawsNowhere(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The displays the environment names, as the player would set them.
std::string displayNames() {
  std::string names;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (isSet(name)) names += std::string(names.empty() ? "" : ", ") + name + "=" + std::getenv(name);
  return names;
}

}  // namespace

SdlSession::SdlSession(const std::string& advice, const char* appId) {
  const bool driverChosen = isSet("SDL_VIDEODRIVER");
  // Checked before SDL starts, so the only line the player reads is ours.
  if (!driverChosen && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY"))
    throw std::runtime_error(
        std::string("il faut une session graphique (ni DISPLAY ni WAYLAND_DISPLAY n'est défini) : lancez le "
                    "programme depuis votre bureau") +
        advice);
  // SDL reads these from the environment when it starts; a player's own
  // choice stays.
  if (appId) {
    setenv("SDL_VIDEO_X11_WMCLASS", appId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId, 0);
  }
  // Only the system the environment names is tried: probing the other one
  // prints its own complaints.
  if (!driverChosen && !isSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (!driverChosen && !isSet("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  // Ctrl+C in the terminal ends the program as it ends any other; a quit
  // event thus always means the window was closed.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error("aucun écran ne répond (" + displayNames() + " : " + SDL_GetError() + ")" + advice);
  if (!driverChosen && drawsNowhere(SDL_GetCurrentVideoDriver())) {
    SDL_Quit();
    throw std::runtime_error("aucun écran ne répond (" + displayNames() + ")" + advice);
  }
}

SdlSession::~SdlSession() { SDL_Quit(); }

}  // namespace ruxa
