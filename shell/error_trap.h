#pragma once
#include "services/errors/error_trap.h"
#include "game/game.h"

namespace ruxa {

// The game's one error trap. It prints the error number at the text cursor,
// passes over "file not found" and makes any other failing call again. A
// failure that lasts would repeat for ever; after a few attempts each such
// case has a decided outcome instead (see docs/ERRORS.md).
class GameErrorTrap : public ErrorTrap {
 public:
  static constexpr int attempts = 3;  // a failing call is made at most this often

  explicit GameErrorTrap(Game& game) : game_(game) {}
  TrapAction onError(const RunTimeError& error, int failures) override;

 private:
  TrapAction lastingFailure(const RunTimeError& error);

  Game& game_;
  RunTimeError lastSkipped_{0, {}};  // names the file whose missing open caused later failures
};

}  // namespace ruxa
