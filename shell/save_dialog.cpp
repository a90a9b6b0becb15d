#include <optional>

#include "game/state_file.h"
#include "services/text/cp437.h"
#include "shell/saved_game.h"
#include "shell/shell.h"

namespace ruxa {

namespace {

// The five numbers of the state file, as play last wrote them.
GameState readStateFile(Services& svc) {
  svc.openDataFile("jeu.jeu", 1, DataFileMode::Input);
  const GameState numbers = readGameState(svc, 1);
  svc.closeDataFile(1);
  return numbers;
}

}  // namespace

State saveDialog(Game& game) {
  drawSaveListing(game, 15, "SAUVEGARDER", cp437(" Fichiers déjà sauvegardés: "));
  return State::SaveDialogName;
}

State saveDialogName(Game& game) {
  Services& svc = game.svc;
  if (std::optional<State> next = askSaveName(game, 18, State::SaveDialogName)) return *next;
  // The state file is read before the saved game is touched, so that a save
  // with nothing to save neither deletes nor spoils the game under that name.
  const GameState numbers = readStateFile(svc);

  const std::string path = savedGamePath(game.saveName);
  bool replace = false;
  if (savedGameExists(game)) {
    const std::string answer = svc.inputLine("Enregistrer par dessus le fichier (o/n): ");
    if (answer == "n") return State::SaveDialogName;
    // "o" replaces the old game, whole at the close: a save that fails or is
    // cut short leaves it as it was. Any other answer keeps the old contents:
    // the numbers go after them, and a later load reads the old game.
    replace = answer == "o";
  }

  if (replace) svc.replaceDataFile(path, 2);
  else svc.openDataFile(path, 2, DataFileMode::Append);
  writeGameState(svc, 2, numbers);
  svc.closeDataFile(2);
  // Said once the numbers are written, so that it is never said of a save
  // that failed.
  svc.printText(cp437("Votre partie est savegardée dans "), false);
  svc.printText(game.saveName + ".sav", true);
  waitForKey(svc);
  return State::EnterScreen;  // the game in memory, as play left it
}

}  // namespace ruxa
