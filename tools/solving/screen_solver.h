#pragma once
// The solver: from a new game, screen after screen, a search over the places
// where the hero stands, each move played with the game's own play code,
// for the fewest keys that leave the screen to the right without losing a
// life. Leaving the tenth one shows the closing text.
#include <filesystem>
#include <vector>

#include "tools/solving/play_simulator.h"

namespace ruxa::solving {

struct PlannedMove {
  Standing from;  // where the hero stands when the move is given
  Move move;
};

struct ScreenFigures {
  int moves = 0;      // of the plan, on this screen
  int keys = 0;
  long explored = 0;  // standing places the search played every move from
  long played = 0;    // moves played
};

struct Solution {
  bool won = false;
  bool gaveUp = false;     // the search met its bound on the last screen searched: no proof either way
  int furthestScreen = 0;  // the last screen searched: the one not crossed unless won
  std::vector<PlannedMove> plan;
  std::vector<ScreenFigures> screens = std::vector<ScreenFigures>(10);  // screens 1 to 10
};

// Searches the game folder's screens; the folder itself is not written to.
// With a place limit, the search of one screen gives up after standing at
// that many places.
Solution solveScreens(const std::filesystem::path& gameFolder, long placeLimit = 0);

// One screen alone, for a hero that enters it at `entry`: whether the search
// crossed it to the right without losing a life, or gave up at its bound.
struct ScreenProof {
  bool stood = false;  // the hero came to stand after entering
  bool crossed = false;
  bool gaveUp = false;
  ScreenFigures figures;
};
ScreenProof solveScreen(const std::filesystem::path& gameFolder, const GameState& entry, long placeLimit = 0);

}  // namespace ruxa::solving
