#include "shell/loaded_game_check.h"

namespace ruxa {

namespace {

// Beyond 160 cells of 20 pixels (the whole map laid end to end) no cell
// test can reach the map any more, and play takes the hero that far only by
// hundreds of jumps off an edge; the positions stay far from the 16-bit limits.
constexpr int farthest = 3200;
// The hero stands at most on the map's last row: a state file is written only
// while it stands.
constexpr int lowestStanding = 179;

bool within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

bool playable(const Game& game, const GameState& loaded) {
  // Five lives at the start, never one more; a game whose last life is lost
  // is over before the state file is written again.
  if (!within(loaded.lives, 0, 5)) return false;
  if (!within(loaded.heroX, -farthest, farthest - 1) || !within(loaded.heroY, -farthest, lowestStanding)) return false;
  // Screen 11 is the won game (the closing text). The screens left of the
  // first draw the map drawn last, so they need one drawn in this run.
  if (loaded.screenNo > 11 || loaded.screenNo < -farthest) return false;
  if (loaded.screenNo < 1 && game.mapName.empty()) return false;
  return true;  // the facing: 1 is left, any other value right
}

}  // namespace ruxa
