#pragma once
#include "game/game.h"

namespace ruxa {

// The five numbers of a game, in file order, as the state file "jeu.jeu"
// and the saved games hold them: one number text and CR LF each.
GameState readGameState(Services& svc, int fileNumber);  // from an open data file
void writeGameState(Services& svc, int fileNumber, const GameState& state);

// Copies the game in progress into the state file "jeu.jeu".
void writeStateFile(Game& game);

}  // namespace ruxa
