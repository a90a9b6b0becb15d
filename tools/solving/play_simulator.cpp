#include "tools/solving/play_simulator.h"

#include "play/play.h"
#include "services/platform/key_script.h"
#include "shell/start_up.h"
#include "game/rules.h"
#include "game/state_machine.h"

namespace ruxa::solving {

namespace {

// More states than any move of the game runs (a fall is one state); past it
// play is taken to go round for ever.
constexpr int stateLimit = 1000;

bool isWait(State s) { return s == State::IdleRightWait || s == State::IdleLeftWait; }

struct OffScreen {};

}  // namespace

const char* arrowName(Arrow arrow) {
  switch (arrow) {
    case Arrow::Right: return "Right";
    case Arrow::Left: return "Left";
    case Arrow::Up: return "Up";
  }
  return "";
}

std::vector<Arrow> Move::keys() const {
  std::vector<Arrow> all{first};
  all.insert(all.end(), static_cast<std::size_t>(steers), steer);
  return all;
}

TrapAction PlaySimulator::OnScreenTrap::onError(const RunTimeError& error, int failures) {
  if (error.number == errors::illegalFunctionCall && error.source == ErrorSource::Drawing) throw OffScreen{};
  return GameErrorTrap::onError(error, failures);
}

PlaySimulator::PlaySimulator(const std::filesystem::path& gameFolder)
    : platform_(gameFolder), services_(platform_.platform()), game_(services_), trap_(game_) {
  services_.installTrap(trap_);
  services_.openScreen();
  setUpPictures(game_);
}

Outcome PlaySimulator::newGame() {
  game_.state.screenNo = 1;  // what the title menu's first entry sets
  game_.state.lives = rules::startingLives;
  return settle(run(State::NewGame), 1);
}

Outcome PlaySimulator::enter(const GameState& entry) {
  game_.state = entry;
  return settle(run(State::EnterScreen), entry.screenNo);
}

Outcome PlaySimulator::play(const Standing& from, const Move& move) {
  game_.state = from.state;
  game_.cell = from.cell;
  game_.onGround = from.onGround;
  game_.blocked = from.blocked;
  game_.headBlocked = from.headBlocked;
  game_.mapName = from.mapName;
  KeyQueue& queue = services_.keyboard().queue();
  queue.clear();
  for (Arrow arrow : move.keys()) queue.push(*keyByName(arrowName(arrow)));
  return settle(from.state.facing == 1 ? State::IdleLeftWait : State::IdleRightWait, from.state.screenNo);
}

// One state of play, run by the game's own state loop. Only play's states
// come here: settling stops at a death, the title menu and the closing text.
State PlaySimulator::run(State state) { return runState(game_, state); }

// Runs play until the hero has stood through a whole idle cycle with no key
// waiting: the moment a player (or the recorder) gives the next move.
Outcome PlaySimulator::settle(State state, int screenNo) {
  try {
    return settleOnScreen(state, screenNo);
  } catch (const OffScreen&) {
    services_.dataFiles().closeAll();
    return {Outcome::Kind::OffScreen, {}};
  }
}

Outcome PlaySimulator::settleOnScreen(State state, int screenNo) {
  for (int count = 0; count < stateLimit; ++count) {
    // A death, or a way out of play (Esc to the title menu): the solver's
    // plans never take one.
    if (state == State::LavaDeath || kindOf(state) != StateKind::Play) return {Outcome::Kind::Lost, {}};
    if (state == State::EnterScreen) {
      if (game_.state.screenNo > 10) return {Outcome::Kind::Won, {}};
      if (game_.state.screenNo < screenNo) return {Outcome::Kind::WentBack, {}};
    }
    const State next = run(state);
    if (isWait(state) && next == state) return {Outcome::Kind::Stands, standingOf(game_)};
    state = next;
  }
  return {Outcome::Kind::Endless, {}};
}

Standing standingOf(const Game& game) {
  return {game.state, game.cell, game.onGround, game.blocked, game.headBlocked, game.mapName};
}

}  // namespace ruxa::solving
