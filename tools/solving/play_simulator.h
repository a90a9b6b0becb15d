#pragma once
// The game set up without a run, for the solver: from a point where the hero
// stands, one move is played with the game's own play states, and where the
// hero stands next (or what else happened) is noted.
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "services/platform/headless/headless_platform.h"
#include "services/services.h"
#include "shell/error_trap.h"
#include "game/game.h"

namespace ruxa::solving {

enum class Arrow { Right, Left, Up };
const char* arrowName(Arrow arrow);

// The keys one move types at once: an arrow, then as many presses of the
// arrow of the facing, which a fall that follows takes one per twenty pixels
// to steer (and which an idle loop takes as walks if no fall does).
struct Move {
  Arrow first;
  int steers = 0;
  Arrow steer = Arrow::Right;
  std::vector<Arrow> keys() const;
  int keyCount() const { return 1 + steers; }
};

// A hero standing in an idle loop, after a cycle without a key, waiting for
// the next one: everything that play's movements read.
struct Standing {
  GameState state;
  std::int16_t cell = 0, onGround = 0, blocked = 0, headBlocked = 0;
  std::string mapName;

  auto key() const {
    return std::tie(state.screenNo, state.heroX, state.heroY, state.facing, state.lives, cell, onGround, blocked,
                    headBlocked, mapName);
  }
  bool operator<(const Standing& other) const { return key() < other.key(); }
  bool operator==(const Standing& other) const { return key() == other.key(); }
};

// Where the hero of a game stands now.
Standing standingOf(const Game& game);

struct Outcome {
  enum class Kind {
    Stands,     // the hero stands again: `standing` says where
    Won,        // it left the tenth screen to the right
    Lost,       // lava or a fall past the bottom: a life lost
    WentBack,   // it left to the left
    OffScreen,  // the hero would have been drawn off the screen
    Endless,    // play never came back to a standing hero
  };
  Kind kind;
  Standing standing;
};

class PlaySimulator {
 public:
  // `gameFolder` is played in place; the state file is written there.
  explicit PlaySimulator(const std::filesystem::path& gameFolder);

  // The title menu's first entry, from a game just started, up to where the
  // hero first stands.
  Outcome newGame();
  // A hero entering a screen as a screen change leaves it (screenNo, heroX,
  // heroY, facing, lives), up to where it first stands.
  Outcome enter(const GameState& entry);
  Outcome play(const Standing& from, const Move& move);

 private:
  State run(State state);
  Outcome settle(State state, int screenNo);
  Outcome settleOnScreen(State state, int screenNo);

  // The game's trap, except that a picture refused by the screen (in play,
  // the hero's) ends the move: a plan keeps the hero in sight all the way.
  class OnScreenTrap : public GameErrorTrap {
   public:
    using GameErrorTrap::GameErrorTrap;
    TrapAction onError(const RunTimeError& error, int failures) override;
  };

  HeadlessPlatform platform_;
  Services services_;
  Game game_;
  OnScreenTrap trap_;
};

}  // namespace ruxa::solving
