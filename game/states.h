#pragma once
#include "game/game.h"

namespace ruxa {

// Every state's function. Each runs until it hands control to the next
// state and returns it; shell/ holds the menus and dialogs, play/ the play.
State titleMenu(Game& game);
State loadDialog(Game& game);
State loadDialogName(Game& game);
State saveDialog(Game& game);
State saveDialogName(Game& game);
State closingText(Game& game);
State newGame(Game& game);
State enterScreen(Game& game);
State idleRight(Game& game);
State idleRightWait(Game& game);
State idleLeft(Game& game);
State idleLeftWait(Game& game);
State fallLoop(Game& game);
State lavaDeath(Game& game);

// What kind of state each is: play (play/), a dialog (its listing or name
// prompt) or a menu or text of the shell.
enum class StateKind { Play, Dialog, Menu };
constexpr StateKind kindOf(State state) {
  switch (state) {
    case State::NewGame:
    case State::EnterScreen:
    case State::IdleRight:
    case State::IdleRightWait:
    case State::IdleLeft:
    case State::IdleLeftWait:
    case State::FallLoop:
    case State::LavaDeath: return StateKind::Play;
    case State::LoadDialog:
    case State::LoadDialogName:
    case State::SaveDialog:
    case State::SaveDialogName: return StateKind::Dialog;
    case State::TitleMenu:
    case State::ClosingText: return StateKind::Menu;
  }
  return StateKind::Menu;
}

}  // namespace ruxa
