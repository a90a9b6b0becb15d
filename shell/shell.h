#pragma once
#include <string_view>

#include "shell/game.h"

namespace ruxa {

// The game shell's states and steps. Each state returns the one that follows.
State titleMenu(Game& game);
State loadDialog(Game& game);
State saveDialog(Game& game);
State closingText(Game& game);

void loadPalette(Game& game, std::string_view name);
void writeStateFile(Game& game);

}  // namespace ruxa
