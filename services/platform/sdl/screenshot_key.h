#pragma once
#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "services/platform/frame.h"

namespace ruxa {

// Print Screen pressed alone: the window's own key, which the game never
// sees (with Ctrl it is a key of the PC keyboard and goes to the game).
bool isScreenshotKey(const SDL_Event& event);

// Writes the screen as an indexed PNG named after the local time,
// "ruxa-YYYYMMDD-HHMMSS.png" ("-2", "-3"... for more in the same second),
// into `folder`, never over an existing file or through a link. Returns the
// file written, and sets `error` and returns nothing when it cannot.
std::filesystem::path saveScreenshot(const Frame& frame, const std::filesystem::path& folder, std::time_t when,
                                     std::string* error);

}  // namespace ruxa
