#pragma once
#include <string>

#include "services/files/game_folder.h"
#include "tools/data_making/map_source.h"

namespace ruxa::editing {

// The game name of a screen's map file: "ruxa\map\map3-1.map".
std::string mapFileName(int screenNo);

// Writes a screen's map file in the game's format through the game's
// folder: the name is found as the game finds it (any case; a new file gets
// the game's upper-case name), nothing outside the folder is reached, and
// the new contents are written beside the old file and put in its place
// whole by one rename. Failures throw RunTimeError and leave the old file.
void writeMapFile(const GameFolder& folder, int screenNo, const CellCodes& cells, Durability durability);

}  // namespace ruxa::editing
