#include "game/state_file.h"

namespace ruxa {

// Copies the game in progress into "jeu.jeu", which the save dialog copies
// into a saved game. Made anew each time (the old one is deleted and the
// new one written, at the cost of both), and put in place whole at the
// close, so that a full disk or an end in the middle leaves the last state.
// The next start empties it, so it is not flushed to the disk itself.
void writeStateFile(Game& game) {
  Services& svc = game.svc;
  const GameState& s = game.state;
  svc.replaceDataFile("jeu.jeu", 1, Durability::UntilNextStart);
  for (int v : {s.heroX, s.heroY, s.screenNo, s.lives, s.facing}) svc.writeNumber(1, v);
  svc.closeDataFile(1);
}

}  // namespace ruxa
