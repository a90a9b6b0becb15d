#pragma once
#include <string_view>

#include "shell/game.h"

namespace ruxa {

// The game shell's states and steps. Each state returns the one that follows.
State titleMenu(Game& game);
State loadDialog(Game& game);
State loadDialogName(Game& game);
State saveDialog(Game& game);
State saveDialogName(Game& game);
State closingText(Game& game);

// The outcomes that the error trap gives, at their first failure, to the
// failures of a dialog's name prompt and of the closing text's lines.
[[noreturn]] void dialogFailure(Game& game, const RunTimeError& error);
[[noreturn]] void closingTextFailure(Game& game, const RunTimeError& error);

void loadPalette(Game& game, std::string_view name);
void writeStateFile(Game& game);

}  // namespace ruxa
