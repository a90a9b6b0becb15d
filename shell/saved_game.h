#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

namespace ruxa {

// What the load and save dialogs share.

// "ruxa\save\" + name + ".sav".
std::string savedGamePath(std::string_view saveName);

// The dialog's first steps: the heading, the listing of the saved games with
// its own heading written over the listing's first row, and the heroes in
// the top corners.
void drawSaveListing(Game& game, int headingColumn, std::string_view heading, std::string_view listingHeading);

// Asks the name at its row (column 12) into game.saveName. Gives the state to
// go on with when the name is not to be used: the title menu for an empty
// name (the way out of either dialog), or the prompt again for a name that
// reaches beyond the save folder.
std::optional<State> askSaveName(Game& game, int row, State prompt);

// Whether the saved game of game.saveName exists, tested by opening it in
// Binary mode and taking its length: an empty file counts as none, and a
// missing one is not made. A missing save folder is created first.
bool savedGameExists(Game& game);

// Shows why a name was refused, at the cursor under the prompt. The rest of
// the row is blanked, so that no earlier message shows through.
void showRefusal(Game& game, std::string_view message);
void showRefusal(Game& game, int errorNumber);  // the error's own message

// Waits until a key is pressed; the key is dropped.
void waitForKey(Services& svc);

}  // namespace ruxa
