#pragma once
#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "services/platform/frame.h"

namespace ruxa {

// Print Screen or F12 pressed alone: the window's own keys, which the game
// never sees (with Ctrl, Shift or Alt they are keys of the PC keyboard and
// go to the game). Desktops often take Print Screen for their own
// screenshot tool; they leave F12 alone, and the game has no use for it
// (dialogs ignore it; after a death any key goes on).
bool isScreenshotKey(const SDL_Event& event);

// Writes the screen as an indexed PNG named after the local time,
// "ruxa-YYYYMMDD-HHMMSS.png" ("-2", "-3"... for more in the same second),
// into `folder`, never over an existing file or through a link. Returns the
// file written, and sets `error` and returns nothing when it cannot.
std::filesystem::path saveScreenshot(const Frame& frame, const std::filesystem::path& folder, std::time_t when,
                                     std::string* error);

}  // namespace ruxa
