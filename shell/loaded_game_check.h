#pragma once
#include "shell/game.h"

namespace ruxa {

// Whether play can take a loaded game as it stands. A saved game is outside
// input: a value that play never gives would end the program at the screen
// entry (a negative life count), wrap a 16-bit position after a move, or ask
// for a map before any was drawn. Such a game is refused when it is loaded,
// as a saved game that is too short is (see docs/saved-games.md).
bool playable(const Game& game, const GameState& loaded);

}  // namespace ruxa
