#include "services/text/cp437.h"
#include "shell/shell.h"

namespace ruxa {

namespace {
// Temporary: these menu entries are not built yet. Says so and waits for a key.
State notYet(Game& game) {
  Services& svc = game.svc;
  svc.clearScreen();
  svc.setCursor(12, 6);
  svc.printText(cp437("Pas encore disponible."), true);
  while (svc.readKey().empty()) {
  }
  return State::TitleMenu;
}
}  // namespace

State loadDialog(Game& game) { return notYet(game); }
State saveDialog(Game& game) { return notYet(game); }
State closingText(Game& game) { return notYet(game); }

}  // namespace ruxa
