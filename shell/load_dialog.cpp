#include <cstdint>
#include <optional>

#include "services/text/cp437.h"
#include "shell/loaded_game_check.h"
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

  // Read whole before it is taken: a saved game that ends early, or holds a
  // value play cannot take, must not leave the game in memory changed.
  GameState loaded;
  svc.openDataFile(savedGamePath(game.saveName), 1, DataFileMode::Input);
  for (std::int16_t* v : {&loaded.heroX, &loaded.heroY, &loaded.screenNo, &loaded.lives, &loaded.facing})
    *v = svc.readNumber(1);
  svc.closeDataFile(1);
  if (!playable(game, loaded)) {
    showRefusal(game, errors::overflow);
    return State::LoadDialogName;
  }
  game.state = loaded;
  return State::EnterScreen;
}

}  // namespace ruxa
