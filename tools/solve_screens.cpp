// Proves with the game's own play code that each screen of a data tree can be
// crossed from left to right without losing a life, and writes the key script
// of the winning run: a new game, the ten screens, the closing text.
//
//   ruxa-solve-screens <game folder> [<key script>]
//
// Prints, screen by screen, the moves and keys of the plan and how many
// standing places the search went through. With a key script named, the plan
// is played from the game's start-up to find the time of each key, the script
// is replayed to check that it makes the same run, and then written.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/checking/clean_copy.h"
#include "tools/solving/key_recorder.h"
#include "tools/solving/screen_solver.h"

namespace {

using namespace ruxa::solving;

constexpr const char* header =
    "# The winning run: a new game, the ten screens crossed without losing a\n"
    "# life, then the closing text. Written by tools/solve_screens.cpp\n"
    "# (solve_screens data tests/fixtures/replays/winning.keys): its search plays\n"
    "# the game's own play code, and each move's keys are given at the virtual\n"
    "# time at which the hero has stood a whole idle cycle after the move before.\n"
    "# Keys reach the game only when its clock syncs, so a replay is the same run.\n"
    "# Watch it: ruxa --dir data --keys tests/fixtures/replays/winning.keys\n";

void printFigures(const Solution& solution) {
  std::printf("screen  moves  keys  explored  played\n");
  int moves = 0, keys = 0;
  long explored = 0, played = 0;
  for (int screen = 1; screen <= solution.furthestScreen; ++screen) {
    const ScreenFigures& f = solution.screens[screen - 1];
    std::printf("%6d  %5d  %4d  %8ld  %6ld\n", screen, f.moves, f.keys, f.explored, f.played);
    moves += f.moves;
    keys += f.keys;
    explored += f.explored;
    played += f.played;
  }
  std::printf(" total  %5d  %4d  %8ld  %6ld\n", moves, keys, explored, played);
}

int solve(const std::filesystem::path& pack, const char* scriptFile) {
  // The game's files alone, found and read as the game reads them, each
  // within the checker's bound: a stranger's pack is never played in, and
  // a huge or sparse file is refused before a byte of it is copied.
  std::vector<ruxa::checking::Finding> unread;
  const ruxa::checking::CleanCopy copy(pack, unread);
  for (const ruxa::checking::Finding& finding : unread)
    std::fprintf(stderr, "ruxa-solve-screens: %s\n", ruxa::checking::findingLine(finding).c_str());
  if (!unread.empty()) return 1;
  const std::filesystem::path& gameFolder = copy.path();

  const Solution solution = solveScreens(gameFolder);
  printFigures(solution);
  if (!solution.won) {
    std::fprintf(stderr, "ruxa-solve-screens: screen %d cannot be crossed without losing a life\n",
                 solution.furthestScreen);
    return 1;
  }
  std::printf("every screen can be crossed\n");
  if (!scriptFile) return 0;

  const Recording recording = recordPlan(gameFolder, solution.plan);
  std::string problem = recording.problem;
  if (problem.empty()) problem = checkReplay(gameFolder, recording);
  if (!problem.empty()) {
    std::fprintf(stderr, "ruxa-solve-screens: %s\n", problem.c_str());
    return 1;
  }
  std::ofstream out(scriptFile, std::ios::binary | std::ios::trunc);
  out << keyScriptText(recording, header);
  if (!out.flush()) {
    std::fprintf(stderr, "ruxa-solve-screens: cannot write %s\n", scriptFile);
    return 1;
  }
  std::printf("%zu keys written to %s; last key at %.3f s\n", recording.keys.size(), scriptFile,
              static_cast<double>(recording.keys.back().at) / 1e9);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: ruxa-solve-screens <game folder> [<key script>]\n");
    return 2;
  }
  try {
    return solve(argv[1], argc == 3 ? argv[2] : nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ruxa-solve-screens: %s\n", e.what());
  }
  return 1;
}
