#pragma once
#include "game/game.h"

namespace ruxa {

// Every state's function. Each runs until it hands control to the next
// state and returns it; shell/ holds the menus and dialogs, play/ the play.
State titleMenu(Game& game);
State loadDialog(Game& game);
State loadDialogName(Game& game);
State saveDialog(Game& game);
State saveDialogName(Game& game);
State closingText(Game& game);
State newGame(Game& game);
State enterScreen(Game& game);
State idleRight(Game& game);
State idleRightWait(Game& game);
State idleLeft(Game& game);
State idleLeftWait(Game& game);
State fallLoop(Game& game);
State lavaDeath(Game& game);

}  // namespace ruxa
