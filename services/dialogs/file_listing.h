#pragma once
#include <string_view>

#include "services/clock/virtual_clock.h"
#include "services/files/game_folder.h"
#include "services/text/text_screen.h"

namespace ruxa {

// Writes the directory line, the names that match the pattern (18 characters
// each, two to a row) and the free space. 53 when nothing matches (after the
// directory line), 64 for an invalid pattern (nothing written).
void listFiles(TextScreen& text, const GameFolder& folder, VirtualClock& clock, std::string_view pattern);

}  // namespace ruxa
