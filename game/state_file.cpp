#include "game/state_file.h"

namespace ruxa {

GameState readGameState(Services& svc, int fileNumber) {
  GameState s;
  for (std::int16_t* v : {&s.heroX, &s.heroY, &s.screenNo, &s.lives, &s.facing}) *v = svc.readNumber(fileNumber);
  return s;
}

void writeGameState(Services& svc, int fileNumber, const GameState& s) {
  for (std::int16_t v : {s.heroX, s.heroY, s.screenNo, s.lives, s.facing}) svc.writeNumber(fileNumber, v);
}

// Copies the game in progress into "jeu.jeu", which the save dialog copies
// into a saved game. Made anew each time (the old one is deleted and the
// new one written, at the cost of both), and put in place whole at the
// close, so that a full disk or an end in the middle leaves the last state.
// The next start empties it, so it is not flushed to the disk itself.
void writeStateFile(Game& game) {
  Services& svc = game.svc;
  svc.replaceDataFile("jeu.jeu", 1, Durability::UntilNextStart);
  writeGameState(svc, 1, game.state);
  svc.closeDataFile(1);
}

}  // namespace ruxa
