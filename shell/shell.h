#pragma once
#include <string_view>

#include "game/states.h"

namespace ruxa {

// The outcomes that the error trap gives, at their first failure, to the
// failures of a dialog's name prompt and of the closing text's lines: each
// does what the player sees and gives the state the game goes on at.
State dialogFailure(Game& game, const RunTimeError& error);
State closingTextFailure(Game& game, const RunTimeError& error);

void loadPalette(Game& game, std::string_view name);

// The title menu's screen: the background, the title and the menu; and its
// cursor, the hero beside the entry at menuY (90 to 170), with the block
// under it kept in underHero.
void drawTitleMenu(Game& game);
void showMenuCursor(Game& game, int menuY);

}  // namespace ruxa
