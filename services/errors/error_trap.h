#pragma once
#include <string>

#include "services/errors/run_time_error.h"

namespace ruxa {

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
// The status with which a run ends when a failure lasts and the game cannot go on.
constexpr int lastingFailureStatus = 3;

// What happens after a failed call: the trap's answer, which the service
// layer carries out.
struct TrapAction {
  enum class Kind {
    Skip,     // go on after the failing call, as if it had done nothing
    Retry,    // make the failing call again
    Abandon,  // give up the call and the code that made it, up to the game's state loop
    End,      // end the program
  };
  Kind kind;
  int resumeAt = 0;  // Abandon: where the state loop goes on, in the game's own numbering of its states
  ProgramEnd end{};  // End: the status and the player's message

  static const TrapAction Skip;
  static const TrapAction Retry;
  static TrapAction abandonTo(int resumeAt) { return {Kind::Abandon, resumeAt, {}}; }
  static TrapAction endWith(int status, std::string message) { return {Kind::End, 0, {status, std::move(message)}}; }
  bool operator==(const TrapAction& other) const { return kind == other.kind && resumeAt == other.resumeAt; }
};
inline const TrapAction TrapAction::Skip{TrapAction::Kind::Skip};
inline const TrapAction TrapAction::Retry{TrapAction::Kind::Retry};

// Thrown by the service layer when the trap answers Abandon, and caught by
// the game's state loop, which goes on at `resumeAt`.
struct AbandonedCall {
  int resumeAt;
};

// The one receiver of every service failure. The service layer calls it with
// the error and how many times in a row this same call has failed (1 for the
// first failure); it answers what happens next and never throws itself.
class ErrorTrap {
 public:
  virtual ~ErrorTrap() = default;
  virtual TrapAction onError(const RunTimeError& error, int failures) = 0;
};

}  // namespace ruxa
