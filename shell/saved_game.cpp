#include "shell/saved_game.h"

#include "services/text/cp437.h"
#include "shell/shell.h"
#include "game/state_machine.h"

namespace ruxa {

namespace {

// The folders of the saved games, created when missing: a fresh install or a
// deleted folder must not stop the player from saving. A folder that cannot
// be made is left to the open that follows, which then fails with 76.
void makeSaveFolder(const GameFolder& folder) {
  for (const char* name : {"ruxa", "ruxa\\save"}) folder.makeFolder(name);
}

bool isStateFile(const std::string& name) { return name == "jeu.jeu"; }

// A typed name is outside input: it must name a file in the save folder and
// nothing else. Separators, a drive colon, wildcards and ".." would make the
// path or the deletion pattern reach further (a "*" answered with "o" would
// delete every saved game), so such names are refused like any invalid name.
bool reachesBeyondName(std::string_view saveName) {
  return saveName.find_first_of("\\/:*?") != std::string_view::npos || saveName.find("..") != std::string_view::npos;
}

}  // namespace

std::string savedGamePath(std::string_view saveName) { return "ruxa\\save\\" + std::string(saveName) + ".sav"; }

void drawSaveListing(Game& game, int headingColumn, std::string_view heading, std::string_view listingHeading) {
  Services& svc = game.svc;
  svc.clearScreen();
  svc.setCursor(2, headingColumn);
  svc.printText(heading, true);
  svc.setCursor(8, 10);
  svc.listFiles("ruxa\\save\\*.sav");
  svc.setCursor(8, 10);
  svc.printText(listingHeading, true);
  // Blanks the row under the listing's first entries, as the game always has.
  svc.setCursor(10, 1);
  svc.printText(std::string(31, ' '), true);
  svc.putImage(0, 1, game.pictures.heroRight1, PutAction::Xor);
  svc.putImage(300, 1, game.pictures.heroLeft1, PutAction::Xor);
}

std::optional<State> askSaveName(Game& game, int row, State prompt) {
  game.svc.setCursor(row, 12);
  game.saveName = game.svc.inputLine("Nom du fichier: ");
  if (game.saveName.empty()) return State::TitleMenu;
  if (reachesBeyondName(game.saveName)) {
    showRefusal(game, errors::badFileName);
    return prompt;
  }
  return std::nullopt;
}

bool savedGameExists(Game& game) {
  Services& svc = game.svc;
  makeSaveFolder(svc.folder());
  const std::string path = savedGamePath(game.saveName);
  svc.openDataFile(path, 1, DataFileMode::Binary);
  const std::int32_t length = svc.fileLength(1);
  svc.closeDataFile(1);
  return length != 0;
}

void showRefusal(Game& game, std::string_view message) {
  std::string row(message);
  if (row.size() < 40) row.resize(40, ' ');
  game.svc.printText(row, true);
}

void showRefusal(Game& game, int errorNumber) { showRefusal(game, cp437(errorMessage(errorNumber))); }

void waitForKey(Services& svc) {
  while (svc.readKey().empty()) {
  }
}

// A failure at a dialog's name prompt is not made again: it would fail the
// same way. The files of the failing step are closed, the message is shown
// and the name is asked again; the player leaves with an empty name. Without
// a readable state file there is nothing to save, so the save dialog ends
// there, after a key, in the title menu. Gives the state the game goes on at.
State dialogFailure(Game& game, const RunTimeError& error) {
  game.svc.dataFiles().closeAll();
  showRefusal(game, error.number);
  if (game.current == State::SaveDialogName && isStateFile(error.subject)) {
    waitForKey(game.svc);
    return State::TitleMenu;
  }
  return game.current;
}

}  // namespace ruxa
