#pragma once
#include "services/services.h"

namespace ruxa {

// The game's entry: resets everything, installs the error trap, runs the
// companion program, loads the pictures and the palette, empties the state
// file and goes to the title menu. Never returns: the run ends by throwing
// ProgramEnd (the quit entry, a negative life count, a fatal failure, or the
// platform's own end such as a closed window or a time limit).
[[noreturn]] void startUp(Services& services);

struct Game;
// The same start-up on a game made by the caller, who can then watch the run
// (the solver's key recorder does).
[[noreturn]] void startUp(Game& game);

// The start-up's work before the title menu, under the error trap the caller
// installed: the companion, the screen, the pictures, the palette and the
// emptied state file. The fuzz harnesses start play or a dialog after it.
void setUpGame(Game& game);

// The start-up's middle: the folder names, every image buffer, and the
// 22 pictures loaded into them. Tests use it to set up a game without a run.
void setUpPictures(Game& game);

}  // namespace ruxa
