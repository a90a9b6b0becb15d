#pragma once
#include "game/game.h"

namespace ruxa {

// Runs the game from `first`, one state after another, for ever: every state
// returns the next one to this loop, so hours of play never grow the stack.
// The run ends only by ProgramEnd.
[[noreturn]] void runStates(Game& game, State first);

// Runs one state to its end and gives the state that follows, a movement's
// leaveTo included. The loop above is made of it; a tool that plays a part
// of the game (the map editor's play-test) steps with it.
State runState(Game& game, State state);

// The one way a movement abandons its callers: a walk that crosses the right
// edge (into EnterScreen) and a ground test that finds lava (into LavaDeath).
// The loop catches it and goes on with `next`.
struct Leave {
  State next;
};
[[noreturn]] inline void leaveTo(State next) { throw Leave{next}; }

// The error trap's answer that gives up a failing call and the code that made
// it; the loop goes on with `next` (AbandonedCall).
inline TrapAction goOnAt(State next) { return TrapAction::abandonTo(static_cast<int>(next)); }

}  // namespace ruxa
