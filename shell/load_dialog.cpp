#include <cstdint>
#include <optional>

#include "game/state_file.h"
#include "services/text/cp437.h"
#include "shell/saved_game.h"
#include "shell/shell.h"

namespace ruxa {

State loadDialog(Game& game) {
  drawSaveListing(game, 13, "   CHARGER", cp437(" Fichiers sauvegardés: "));
  return State::LoadDialogName;
}

State loadDialogName(Game& game) {
  Services& svc = game.svc;
  if (std::optional<State> next = askSaveName(game, 15, State::LoadDialogName)) return *next;
  if (!savedGameExists(game)) {
    showRefusal(game, "Ce fichier n'existe pas !");
    return State::LoadDialogName;
  }

  // Read whole before it is taken: a saved game that ends early must not
  // leave the game in memory changed. The values are taken as they are read:
  // the screen entry acts on them (fewer than no lives end the program, a
  // screen past the tenth is the closing text), and play draws and reads
  // only what lies on the screen and in the map, wherever the hero is.
  svc.openDataFile(savedGamePath(game.saveName), 1, DataFileMode::Input);
  const GameState loaded = readGameState(svc, 1);
  svc.closeDataFile(1);
  game.state = loaded;
  return State::EnterScreen;
}

}  // namespace ruxa
