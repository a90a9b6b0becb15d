#include "tools/solving/screen_solver.h"

#include <algorithm>
#include <map>
#include <optional>
#include <queue>
#include <tuple>

#include "tools/solving/scratch_copy.h"

namespace ruxa::solving {

namespace {

// Every move worth trying from a standing hero: walk or jump the way it
// faces, steered up to three times in the fall that may follow (a jump's
// fall of 70 pixels gives three chances), or turn.
std::vector<Move> movesFrom(const Standing& at) {
  const bool left = at.state.facing == 1;
  const Arrow ahead = left ? Arrow::Left : Arrow::Right;
  std::vector<Move> moves;
  for (Arrow first : {ahead, Arrow::Up})
    for (int steers = 0; steers <= 3; ++steers) moves.push_back({first, steers, ahead});
  moves.push_back({left ? Arrow::Right : Arrow::Left, 0, ahead});
  return moves;
}

// No key carries the hero further right than a jump's 43 pixels, and the key
// that leaves is a walk (or steer) that starts from x 282 or more, the first
// to pass x 290 within its ten steps. So at least this many keys remain: a
// bound that never overestimates, which lets the search go first where the
// way out is nearest and still find the fewest keys.
int keysAtLeast(const Standing& at) {
  constexpr int leavingStart = 282, jump = 43;
  const int x = at.state.heroX;
  return x >= leavingStart ? 1 : 1 + (leavingStart - x + jump - 1) / jump;
}

struct Node {
  Standing standing;
  int parent;   // -1 for where the hero came onto the screen
  Move move{};  // the move from the parent
};

struct Crossing {
  std::vector<PlannedMove> moves;
  Outcome arrival;  // standing on the next screen, or Won
};

// The cheapest way off the screen to the right: places are taken in order of
// keys so far plus keys at least still to come (A*).
std::optional<Crossing> crossScreen(PlaySimulator& simulator, const Standing& entry, ScreenFigures& figures,
                                    long placeLimit, bool& gaveUp) {
  const int screen = entry.state.screenNo;
  std::vector<Node> nodes{{entry, -1}};
  std::map<Standing, int> best{{entry, 0}};
  // Keys in all, keys still to come, node: among equals, the nearer the way
  // out and then the one found first.
  using Entry = std::tuple<int, int, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  open.push({keysAtLeast(entry), keysAtLeast(entry), 0});
  std::optional<int> exitKeys;
  int exitFrom = 0;
  Move exitMove{};
  Outcome exitOutcome{};

  while (!open.empty()) {
    const auto [bound, remaining, index] = open.top();
    open.pop();
    if (exitKeys && bound >= *exitKeys) break;
    const Standing at = nodes[index].standing;
    const int keys = bound - remaining;
    if (best[at] < keys) continue;  // reached more cheaply since
    if (placeLimit > 0 && figures.explored >= placeLimit) {
      gaveUp = !exitKeys;
      break;
    }
    ++figures.explored;

    for (const Move& move : movesFrom(at)) {
      const Outcome outcome = simulator.play(at, move);
      ++figures.played;
      const int cost = keys + move.keyCount();
      const bool leaves = outcome.kind == Outcome::Kind::Won ||
                          (outcome.kind == Outcome::Kind::Stands && outcome.standing.state.screenNo > screen);
      if (leaves) {
        if (!exitKeys || cost < *exitKeys) {
          exitKeys = cost;
          exitFrom = index;
          exitMove = move;
          exitOutcome = outcome;
        }
        continue;
      }
      if (outcome.kind != Outcome::Kind::Stands) continue;
      const auto known = best.find(outcome.standing);
      if (known != best.end() && known->second <= cost) continue;
      best[outcome.standing] = cost;
      nodes.push_back({outcome.standing, index, move});
      const int toCome = keysAtLeast(outcome.standing);
      open.push({cost + toCome, toCome, static_cast<int>(nodes.size() - 1)});
    }
  }
  if (!exitKeys) return std::nullopt;

  Crossing crossing{{{nodes[exitFrom].standing, exitMove}}, exitOutcome};
  for (int i = exitFrom; nodes[i].parent >= 0; i = nodes[i].parent)
    crossing.moves.push_back({nodes[nodes[i].parent].standing, nodes[i].move});
  std::reverse(crossing.moves.begin(), crossing.moves.end());
  return crossing;
}

}  // namespace

ScreenProof solveScreen(const std::filesystem::path& gameFolder, const GameState& entry, long placeLimit) {
  ScratchCopy scratch(gameFolder);
  PlaySimulator simulator(scratch.path());
  ScreenProof proof;
  const Outcome arrival = simulator.enter(entry);
  proof.stood = arrival.kind == Outcome::Kind::Stands;
  if (proof.stood)
    proof.crossed = crossScreen(simulator, arrival.standing, proof.figures, placeLimit, proof.gaveUp).has_value();
  return proof;
}

Solution solveScreens(const std::filesystem::path& gameFolder, long placeLimit) {
  ScratchCopy scratch(gameFolder);
  PlaySimulator simulator(scratch.path());
  Solution solution;

  Outcome arrival = simulator.newGame();
  while (arrival.kind == Outcome::Kind::Stands) {
    const Standing& entry = arrival.standing;
    const int screen = entry.state.screenNo;
    solution.furthestScreen = screen;
    ScreenFigures& figures = solution.screens[screen - 1];
    const std::optional<Crossing> crossing =
        crossScreen(simulator, entry, figures, placeLimit, solution.gaveUp);
    if (!crossing) break;
    for (const PlannedMove& planned : crossing->moves) {
      solution.plan.push_back(planned);
      ++figures.moves;
      figures.keys += planned.move.keyCount();
    }
    arrival = crossing->arrival;
  }
  solution.won = arrival.kind == Outcome::Kind::Won;
  return solution;
}

}  // namespace ruxa::solving
