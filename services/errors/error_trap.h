#pragma once
#include <string>

#include "services/errors/run_time_error.h"

namespace ruxa {

enum class TrapAction {
  Skip,   // go on after the failing call, as if it had done nothing
  Retry,  // make the failing call again
};

// The one receiver of every service failure. The service layer calls it with
// the error and how many times in a row this same call has failed (1 for the
// first failure); it answers Skip or Retry, or ends the run by throwing.
class ErrorTrap {
 public:
  virtual ~ErrorTrap() = default;
  virtual TrapAction onError(const RunTimeError& error, int failures) = 0;
};

// Ends the program: the one way out besides the game's own quit. Thrown, and
// caught by the program's entry (or a test), so that files are closed on the
// way and two games can run side by side in one process.
struct ProgramEnd {
  int status;
  std::string message;  // shown to the player, in UTF-8; empty for a normal end
};

[[noreturn]] void endProgram(int status, std::string message = {});

// The status with which a run stopped by its time limit ends.
constexpr int timeLimitStatus = 124;

}  // namespace ruxa
