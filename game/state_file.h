#pragma once
#include "game/game.h"

namespace ruxa {

// The state file "jeu.jeu": the five numbers of the game in progress.
void writeStateFile(Game& game);

}  // namespace ruxa
