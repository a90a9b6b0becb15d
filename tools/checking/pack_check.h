#pragma once
// For the map editor and other tools: the findings of the level checker as a
// list, each naming its screen, row and column.
//
//   checkMap(screen, cells)       one map as it stands in memory; the rules of
//                                 the cells only, no file and no search: fast
//                                 enough to run after every edit
//   checkNeighbours(maps)         where neighbouring screens meet
//   checkPack(folder, options)    a whole game folder as the game reads it:
//                                 every file, every map, and the search that
//                                 proves the game can be won (ruxa-check)
//
// A Finding with row and column -1 is about a whole screen or file; screen 0
// is about no screen. Faults make a pack unplayable (ruxa-check exits with 1);
// warnings are worth a look but the game plays through them.
//
// The folder comes from strangers: it is read through the game's own
// GameFolder (names matched without case, nothing outside it reached, no link
// followed), each file at most `maxFileBytes`, and it is never written to.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/data_making/map_source.h"
#include "tools/solving/screen_solver.h"

namespace ruxa::checking {

enum class Severity { Fault, Warning };

struct Finding {
  Severity severity = Severity::Fault;
  int screen = 0;    // 1 to 10; 0 when the finding is about no screen
  int row = -1;      // 0 to 9 for one cell (or the line of a text file, from 1), else -1
  int column = -1;   // 0 to 15 for one cell, else -1
  std::string file;  // the game's name of the file, "ruxa\map\map3-1.map", or ""
  std::string message;
};

// One line as ruxa-check prints it:
// "ruxa\map\map3-1.map: screen 3, row 9, column 4: fault: nothing stops a fall here"
std::string findingLine(const Finding& finding);

// The rules of one screen's cells: codes, falls, lava, floors, the restart
// point and the edges (and, on screen 1, the new game's start).
std::vector<Finding> checkMap(int screen, const CellCodes& cells);

// Screens change at the same height: where the floor at the right edge of
// each screen meets the left edge of the next (and screen 1 itself, which a
// walk to the left off it enters again from the right).
std::vector<Finding> checkNeighbours(const std::array<CellCodes, 10>& maps);

constexpr long maxFileBytes = 1 << 20;  // far above any file of the game

struct CheckOptions {
  bool search = true;        // prove the game can be won with the solver
  long placeLimit = 2'000;   // per screen: standing places the search may take before it gives up
  bool keyScript = false;    // with a proof, record the winning run as a key script
};

// How the search ended.
enum class Proof {
  Won,          // from a new game, every screen crossed, the closing text reached
  NotCrossed,   // a screen with no way across, every place reachable tried
  GaveUp,       // the search met its bound first: no proof either way
  NotSearched,  // not asked, or the files did not allow it
};

struct PackReport {
  std::vector<Finding> findings;
  Proof proof = Proof::NotSearched;
  solving::Solution solution;  // the winning plan when proof is Won
  std::string keyScript;       // when asked for and won: the script that replays it (ruxa --keys)
  bool playable() const;       // no fault and the game proved won
};

PackReport checkPack(const std::filesystem::path& folder, const CheckOptions& options = {});

}  // namespace ruxa::checking
