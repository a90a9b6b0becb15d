/*
 * Maps each State to its function and runs the states one after another. A state's return value, a
 * thrown Leave and the error trap's AbandonedCall all hand over the next state in the same way.
 * game.current names the running state from before its function starts.
 */
#include "game/state_machine.h"

#include "game/states.h"

namespace ruxa {

namespace {

State step(Game& game, State state) {
  switch (state) {
    case State::TitleMenu: return titleMenu(game);
    case State::NewGame: return newGame(game);
    case State::EnterScreen: return enterScreen(game);
    case State::IdleRight: return idleRight(game);
    case State::IdleRightWait: return idleRightWait(game);
    case State::IdleLeft: return idleLeft(game);
    case State::IdleLeftWait: return idleLeftWait(game);
    case State::FallLoop: return fallLoop(game);
    case State::LavaDeath: return lavaDeath(game);
    case State::LoadDialog: return loadDialog(game);
    case State::LoadDialogName: return loadDialogName(game);
    case State::SaveDialog: return saveDialog(game);
    case State::SaveDialogName: return saveDialogName(game);
    case State::ClosingText: return closingText(game);
  }
  // Reached only by a value outside the enumerators.
  return State::TitleMenu;
}

}  // namespace

State runState(Game& game, State state) {
  game.current = state;
  try {
    return step(game, state);
  } catch (const Leave& leave) {
    return leave.next;
  } catch (const AbandonedCall& abandoned) {  // the error trap's answer
    return static_cast<State>(abandoned.resumeAt);
  }
}

void runStates(Game& game, State first) {
  game.current = first;
  for (;;) {
    game.current = runState(game, game.current);
    // Counted for every state that ends, whether it returned, left or was abandoned.
    ++game.stepsRun;
  }
}

}  // namespace ruxa
