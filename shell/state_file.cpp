#include "shell/shell.h"

namespace ruxa {

// Copies the game in progress into "jeu.jeu", which the save dialog copies
// into a saved game. Deleted first, so Append starts an empty file.
void writeStateFile(Game& game) {
  Services& svc = game.svc;
  const GameState& s = game.state;
  svc.deleteFile("jeu.jeu");
  svc.openDataFile("jeu.jeu", 1, DataFileMode::Append);
  for (int v : {s.heroX, s.heroY, s.screenNo, s.lives, s.facing}) svc.writeNumber(1, v);
  svc.closeDataFile(1);
}

}  // namespace ruxa
