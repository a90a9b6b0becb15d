#pragma once
#include <string>
#include <vector>

#include "game/game_files.h"

namespace ruxa::checking {

// Every file the game reads, by its game name: the 22 pictures (in the
// start-up's table, game/game_files.h), the palette, the closing text and
// the ten maps.
std::vector<std::string> filesTheGameReads();

}  // namespace ruxa::checking
