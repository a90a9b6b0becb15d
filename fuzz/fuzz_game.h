#pragma once
// What the harnesses share: one game folder per fuzzing process (the tests'
// mini tree), the fuzzer's bytes split into a file and the keys of a run, and
// headless runs of the whole game on that folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "scenarios/scenario.h"
#include "services/errors/run_time_error.h"
#include "game/game.h"

namespace ruxa::fuzz {

using Bytes = std::span<const std::uint8_t>;

// The game folder of this process, laid once: a mini tree with flat ground.
// Every run removes the state file and the saved games first, so runs do not
// depend on each other.
const std::filesystem::path& gameFolder();
void resetGameFolder();

// Writes bytes to a file of the game folder ("ruxa/RUXA.TIM", ...).
void writeGameFile(std::string_view relative, Bytes bytes);

// The input cut in two: the first byte says how many of the following bytes
// are keys (at most 63); the rest is a file's content.
struct KeysAndFile {
  Bytes keys;
  Bytes file;
};
KeysAndFile splitInput(Bytes input);

// Key-script lines, one key per byte, from `start` seconds on: each byte
// picks a play key (Right, Left, Up, Space) and a delay of 0.05 to 0.75 s.
std::string playKeys(Bytes keys, double start);

// How a run of the game ended: at the state the harness stops at, or by
// ProgramEnd (its status and message), or not at all: the harness's own
// bound on play.
struct Ending {
  enum class How { AtState, ProgramEnd } how = How::AtState;
  int status = -1;
  std::string message;
};

// Runs the game headless as its start-up does (the error trap, the
// pictures, the palette, the emptied state file), then from `first`, one
// state after another, until the state `last` begins or the time limit
// (virtual seconds) ends the run.
Ending runGame(State first, std::optional<State> last, std::string_view keyScript, double limitSeconds);

// The ways a run may end that the game's rules give for a harness's input.
enum Allowed : unsigned {
  atState = 1,           // reached the state the harness stops at
  timeLimit = 2,         // status 124, no message: the harness's bound on play
  quit = 4,              // status 0, no message: fewer than no lives at a screen entry
  firstMapFailure = 8,   // status 3: the first screen's map refused, named with its error
};
// Stops the fuzzer (so that libFuzzer keeps the input) with the run's
// ending on standard error when it is none of the allowed ones.
void expectEnding(const Ending& ending, unsigned allowed);

// Stops the fuzzer when a file's failure is not one of the game's numbered
// errors about that file (`subject`, as the game named it).
void expectFileError(const RunTimeError& error, std::string_view subject);

// The play keys' seconds from `start` on, to the last key: a harness plays
// that long and a little more, so that a short input costs little.
double lastKeyAt(Bytes keys, double start);

}  // namespace ruxa::fuzz
