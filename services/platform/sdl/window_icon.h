#pragma once
#include <SDL.h>

#include <cstdint>
#include <span>

namespace ruxa {

// The game's icon as a PNG, made from its own pictures at build time.
std::span<const std::uint8_t> windowIconPng();

// Gives the window the game's icon, which window managers show in its title
// bar, task bar and Alt+Tab. Without one (it cannot be decoded), the window
// manager's own.
void setWindowIcon(SDL_Window* window);

}  // namespace ruxa
